// The play log: a play-log build posts every move, every level passed and the game over to the
// play-log server; the game itself carries the uploader switched off.

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "platform/SystemTime.h"
#include "play/PlayerData.h"
#include "services/HttpRequestManager.h"

#include <algorithm>

namespace zt {
namespace {

// The versions a record names, so the server can tell the level tables and the path search a
// play ran on.
constexpr std::int32_t LevelDataVersion = 1;
constexpr std::int32_t AutoTraceVersion = 2;

} // namespace

void PlayerData::createPlayLog() {
    engine::SceneObject& object = World().CreateObject("HttpRequest");
    playLog = MakeHandle(object);
    HttpRequestManager& manager = object.AddComponent<HttpRequestManager>();
    manager.debug = HttpRequestManager::PlayLogBuild();
    manager.VersionLevelData(LevelDataVersion);
    manager.VersionAI(AutoTraceVersion);
}

void PlayerData::sendPlayLog(PlayLogRecord record) {
    engine::SceneObject* object = playLog.Get();
    HttpRequestManager* manager =
        object != nullptr ? object->GetComponent<HttpRequestManager>() : nullptr;
    if (manager == nullptr || !manager->debug) {
        return;
    }
    manager->PlayType(ToInt(playType));
    manager->PlayMode(ToInt(playMode));
    manager->Level(levelControl->CurrentLevelCount());
    manager->Score(CurrentScore());
    manager->Reason(ToInt(reasonOfGameover));
    manager->PlayTime(std::to_string(platform::SystemTime::Now()));
    manager->RestOfMoves(levelControl->MovesCount());
    manager->LevelMoves(levelControl->PullMovesValueEachLevel());
    manager->ComboCount(comboCount);
    manager->PathPoints(pathTotalPoints);
    for (int c = 0; c < ColorInfo::ColorCount; ++c) {
        const auto color = static_cast<ColorInfo::ColorType>(c);
        const std::int32_t goal = levelControl->GetSliderGoalValue(color);
        // The level controller counts down what is missing; the log wants what was made.
        manager->SliderGoal[static_cast<std::size_t>(c)] = goal;
        manager->Slider[static_cast<std::size_t>(c)] =
            std::max(0, goal - levelControl->PullSliderValueEachLevel(color));
    }
    switch (record) {
    case PlayLogRecord::Move:
        manager->InsertPlayMovesTBL();
        break;
    case PlayLogRecord::LevelUp:
        manager->InsertPlayLevelTBL();
        manager->InsertPlayDetailTBL();
        break;
    case PlayLogRecord::GameOver:
        manager->InsertPlayTBL();
        break;
    }
}

} // namespace zt
