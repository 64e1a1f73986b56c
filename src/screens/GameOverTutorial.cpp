/*
 * The play mode and the tutorial step decide whether a game over ends the tutorial, and a separate
 * call writes that ending to the settings. The decision itself stores nothing.
 */
#include "screens/GameOverTutorial.h"

#include "autotrace/TutorialManager.h"
#include "persistence/ConfigDataController.h"
#include "platform/Log.h"

namespace zt {

TutorialAtGameOver DecideTutorialAtGameOver(PlayTypeMode mode, std::int32_t tutorialState) {
    if (tutorialState == ToInt(TutorialStatus::End)) {
        return {};
    }
    switch (mode) {
    case PlayTypeMode::MovesHard:
    case PlayTypeMode::Time:
        // The first value is isEndTutorial and the second isTutorialBonus, so these modes end at
        // whatever step they reached, without the bonus.
        return {true, false};
    case PlayTypeMode::MovesEasy:
        if (tutorialState == ToInt(TutorialManager::StatusMovesEasy::LastMessage)) {
            return {true, true};
        }
        return {};
    case PlayTypeMode::None:
        break;
    }
    return {};
}

void StoreTutorialEnded(PlayTypeMode mode, std::int32_t completedTutorialState) {
    PlayType type = PlayType::Easy;
    PlayMode playMode = PlayMode::MovesMode;
    switch (mode) {
    case PlayTypeMode::MovesEasy:
        // Easy and MovesMode are already the starting values.
        break;
    case PlayTypeMode::MovesHard:
        type = PlayType::Hard;
        break;
    case PlayTypeMode::Time:
        playMode = PlayMode::TimeMode;
        break;
    case PlayTypeMode::None:
        // Returning here keeps None from being stored under the easy starting values.
        platform::Log("GameOverTutorial: no way of playing; no tutorial to end");
        return;
    }
    ConfigDataController::Instance().SetTutorialStatus(type, playMode, ToInt(TutorialStatus::End),
                                                       completedTutorialState);
}

} // namespace zt
