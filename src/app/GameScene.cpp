#include "app/GameScene.h"

#include "board/Vocabulary.h"
#include "play/GameScene.h"
#include "play/SceneParameter.h"

namespace zt::app {

void ChooseWayOfPlaying(const Options& options) {
    SceneParameter& parameter = SceneParameter::Instance();
    const ModeOption mode = options.mode.value_or(ModeOption::MovesEasy);
    parameter.PlayType(ToInt(mode == ModeOption::MovesHard ? PlayType::Hard : PlayType::Easy));
    parameter.PlayMode(ToInt(mode == ModeOption::Time ? PlayMode::TimeMode : PlayMode::MovesMode));
    parameter.AutoPlay(ToInt(options.autoPlay ? AutoPlay::Auto : AutoPlay::Manual));
    parameter.RandomSeed(options.seed);
}

void RegisterGameScene(engine::World& world) {
    zt::RegisterGameScene(world);
}

} // namespace zt::app
