#include "play/PlayLogUploader.h"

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

// The moves left. Once a moves level's goals are all met the level has ended, and its moves
// were refilled for the level-up at once: what was left at its end is what the bonus pays for.
std::int32_t movesLeft(PlayerData& player) {
    LevelController& levels = player.LevelControl();
    bool levelEnded = player.GetPlayMode() == PlayMode::MovesMode;
    for (int c = 0; c < ColorInfo::ColorCount && levelEnded; ++c) {
        levelEnded = levels.PullSliderValueEachLevel(static_cast<ColorInfo::ColorType>(c)) <= 0;
    }
    return levelEnded ? levels.LevelUpBonusMovesCount() : levels.MovesCount();
}

} // namespace

void PlayLogUploader::Create(engine::World& world) {
    engine::SceneObject& object = world.CreateObject("HttpRequest");
    uploader = MakeHandle(object);
    HttpRequestManager& manager = object.AddComponent<HttpRequestManager>();
    manager.debug = HttpRequestManager::PlayLogBuild();
    manager.VersionLevelData(LevelDataVersion);
    manager.VersionAI(AutoTraceVersion);
}

void PlayLogUploader::Send(Record record, PlayerData& player) {
    engine::SceneObject* object = uploader.Get();
    HttpRequestManager* manager =
        object != nullptr ? object->GetComponent<HttpRequestManager>() : nullptr;
    if (manager == nullptr || !manager->debug) {
        return;
    }
    LevelController& levels = player.LevelControl();
    manager->PlayType(ToInt(player.GetPlayType()));
    manager->PlayMode(ToInt(player.GetPlayMode()));
    manager->Level(levels.CurrentLevelCount());
    manager->Score(player.CurrentScore());
    manager->Reason(ToInt(player.ReasonOfGameover()));
    manager->PlayTime(std::to_string(platform::SystemTime::Now()));
    manager->RestOfMoves(movesLeft(player));
    manager->LevelMoves(levels.PullMovesValueEachLevel());
    manager->ComboCount(player.ComboCount());
    manager->PathPoints(player.PathTotalPoints());
    for (int c = 0; c < ColorInfo::ColorCount; ++c) {
        const auto color = static_cast<ColorInfo::ColorType>(c);
        const std::int32_t goal = levels.GetSliderGoalValue(color);
        // The level controller counts down what is missing; the log wants what was made.
        manager->SliderGoal[static_cast<std::size_t>(c)] = goal;
        manager->Slider[static_cast<std::size_t>(c)] =
            std::max(0, goal - levels.PullSliderValueEachLevel(color));
    }
    switch (record) {
    case Record::Move:
        manager->InsertPlayMovesTBL();
        break;
    case Record::LevelUp:
        manager->InsertPlayLevelTBL();
        manager->InsertPlayDetailTBL();
        break;
    case Record::GameOver:
        manager->InsertPlayTBL();
        break;
    }
}

} // namespace zt
