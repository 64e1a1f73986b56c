#include "app/GameScene.h"

#include "board/Vocabulary.h"
#include "persistence/ConfigDataController.h"
#include "play/GameScene.h"
#include "screens/GameSceneRegistration.h"
#include "services/SceneParameter.h"

namespace zt::app {

WayOfPlaying WayOf(ModeOption option) {
    switch (option) {
    case ModeOption::MovesHard:
        return {PlayType::Hard, PlayMode::MovesMode};
    case ModeOption::Time:
        return {PlayType::Easy, PlayMode::TimeMode};
    case ModeOption::MovesEasy:
        // MovesEasy leaves the switch for the final return, which also catches a value outside the
        // enumeration.
        break;
    }
    return {PlayType::Easy, PlayMode::MovesMode};
}

void MarkTutorialsDone() {
    const std::int32_t end = ToInt(TutorialStatus::End);
    for (ModeOption option : {ModeOption::MovesEasy, ModeOption::MovesHard, ModeOption::Time}) {
        const WayOfPlaying way = WayOf(option);
        ConfigDataController::Instance().SetTutorialStatus(way.type, way.mode, end, end);
    }
}

std::optional<ModeOption> ModeOptionOf(std::int32_t playType, std::int32_t playMode) {
    // Searching through WayOf keeps the reverse mapping in step with it; a new option must join
    // this list to be found.
    for (ModeOption option : {ModeOption::MovesEasy, ModeOption::MovesHard, ModeOption::Time}) {
        const WayOfPlaying way = WayOf(option);
        if (ToInt(way.type) == playType && ToInt(way.mode) == playMode) {
            return option;
        }
    }
    return std::nullopt;
}

void ChooseWayOfPlaying(const Options& options) {
    SceneParameter& parameter = SceneParameter::Instance();
    const WayOfPlaying way = WayOf(options.mode.value_or(ModeOption::MovesEasy));
    parameter.PlayType(ToInt(way.type));
    parameter.PlayMode(ToInt(way.mode));
    parameter.AutoPlay(ToInt(options.autoPlay ? AutoPlay::Auto : AutoPlay::Manual));
    parameter.RandomSeed(options.seed);
    parameter.AutoPlaySkill(ToInt(options.skill.value_or(Skill::Perfect)));
}

void RegisterGameScene(engine::World& world) {
    zt::RegisterGameScene(world);
}

} // namespace zt::app
