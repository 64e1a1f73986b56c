#include "screens/SceneController.h"

#include "board/Vocabulary.h"
#include "engine/World.h"
#include "persistence/GameDataController.h"
#include "play/GameScene.h"
#include "screens/SceneLoading.h"
#include "services/AdController.h"
#include "services/BackgroundNotices.h"
#include "services/NotificationService.h"
#include "services/Ranking.h"
#include "services/SceneParameter.h"

namespace zt {

void SceneController::Start() {
    NotificationService().CancelAll();
    World().SetVerticalSync(false);
    World().SetTargetFrameRate(25);
    // There is no push messaging on this edition, so there are no handlers to register.

    GameDataController& gameData = GameDataController::Instance();
    (void)gameData.LoadData();
    // The video networks start with the app, so a video is ready by the first game over.
    AdController::get(World());
    BackgroundNotices::get(World());
    Ranking::Auth([](bool success) { SceneParameter::Instance().IsLoginInGameCenter(success); });

    const bool savedInGame = gameData.Data.SceneId == ToInt(SceneId::Game);
    nextScene = openGameDirectly || savedInGame ? GameSceneName : MenuSceneName;
    loading = StartRoutine(LoadSceneInBackground(World(), nextScene, 0.0f));
}

} // namespace zt
