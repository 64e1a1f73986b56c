#pragma once

// The guided tutorial that opens each way of playing. The manager holds the step now shown,
// knows each step's message and the order of the steps, and owns the guidance on screen: the
// tap-here marker, the rectangle that draws itself around the goal sliders and the repeating
// line arrow. What the player completed, and when to move on, is the play controller's
// (PlayerDataTutorial.cpp); the manager only answers where a completed step leads.
//
// It lives on a scene object "TutorialMgr" that the play controller creates only while the
// tutorial of its way of playing has not ended; the game-over screen makes one to end it.
//
// The step rules are plain functions below, so they can be read and tested without a scene.

#include "board/Enumerations.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zt {

// The language key of a step's message; empty for a step without one. notFoundPath picks the
// hard tutorial's message for a board without three touching cubes of one colour.
std::string_view TutorialMessageKey(PlayTypeMode mode, std::int32_t step, bool notFoundPath);

// Where a completed step leads: the successor when `completed` is the step now shown, else the
// step now shown. A result past numberOfTutorial is TutorialStatus::End.
std::int32_t TutorialStepAfter(PlayTypeMode mode, std::int32_t shown, std::int32_t completed,
                               std::int32_t numberOfTutorial);

// The steps that ask for a path of a certain kind and show an example of it on the board.
bool IsTracingTutorialStep(PlayTypeMode mode, std::int32_t step);

class TutorialManager : public engine::Component {
public:
    enum class StatusMovesEasy : std::int32_t {
        None = -1,
        SameColor3Dot = 0,
        Combo1Dot = 1,
        Combo2Dot = 2,
        ItemRemoveElement = 3,
        ItemRemoveConfirm = 4,
        ItemRemoveTapElement = 5,
        ExplainLevelUp = 6,
        ExplainLevelUpBonus = 7,
        ExplainGameOver = 8,
        GetHighestScore = 9,
        LastMessage = 10,
        GetCoins = 11,
        SeeAds = 12,
    };
    enum class StatusMovesHard : std::int32_t {
        None = -1,
        MakeCube = 0,
        SameColor3Cube = 1,
        GetHighestScore = 2,
        LastMessage = 3,
    };
    enum class StatusTime : std::int32_t {
        None = -1,
        LimitedTime = 0,
        MakeCombo = 1,
        GetPointsLevelUp = 2,
        RecoverTimeLevelUp = 3,
        GetHighestScore = 4,
        LastMessage = 5,
    };
    enum class LineRectType : std::int32_t { CircleTargets = 0, LevelBar = 1 };
    enum class ArrowLineType : std::int32_t { LevelBarGoal = 0, LevelBar = 1 };

    // The rectangle around the goal sliders, world units.
    static constexpr float LineRectWidth = 5.0f;
    static constexpr float LineRectHeight = 1.1f;
    // A new line arrow leaves every this many seconds while the repeat runs.
    static constexpr float LineArrowInterval = 1.5f;

    void Init(PlayType playType, PlayMode playMode, std::int32_t tutorialStatus);

    // The step's message, its "\n" pairs turned into line breaks; empty past the last step.
    // Reading a hard-type message clears the not-found flag.
    std::string GetMessage();
    // The new step (also reported to analytics, whether it changed or not).
    std::int32_t CompleteTutorial(std::int32_t completedTutorialStatus);
    void SkipStatus(std::int32_t skipStatus) { status = skipStatus; }
    void SetNotFoundPath(bool isNotFound) { isNotFoundPath = isNotFound; }

    std::int32_t Status() const { return status; }
    std::int32_t NumberOfTutorial() const { return numberOfTutorial; }
    bool IsNotFoundPath() const { return isNotFoundPath; }

    // The tap-here marker: at the control the step points at, or over a board cell (1-based).
    void ShowTapHere(std::int32_t tutorialStatus, PlayMode playMode);
    void ShowTapHereAtRowCol(int row, int col);
    void HideTapHere();
    engine::SceneObject* TapHereMarker() const { return tapHere.Get(); }
    // While a screen covers the game (pause, level-up, game over) the marker stays out of
    // sight, and comes back when play does; a marker shown meanwhile waits for it.
    void SetGuidanceCovered(bool isCovered);
    bool IsGuidanceCovered() const { return covered; }

    // The rectangle around the goal sliders, drawn after `delay` seconds; Hide removes it.
    void ShowLineRect(float delay);
    void HideLineRect();
    engine::SceneObject* LineRectObject() const { return lineRect.Get(); }

    // A line arrow from the path score to the goal label, again every 1.5 seconds until hidden.
    void ShowLineArrow(ArrowLineType type);
    void HideLineArrow();

    void Update() override;
    void OnDestroy() override;

private:
    engine::SceneObject* marker();
    void startLineArrow();

    zt::PlayTypeMode playTypeMode = zt::PlayTypeMode::None;
    std::int32_t status = static_cast<std::int32_t>(TutorialStatus::End);
    std::int32_t numberOfTutorial = 0;
    bool isNotFoundPath = false;
    engine::Handle<engine::SceneObject> tapHere;
    bool tapHereWanted = false;
    bool covered = false;
    engine::Handle<engine::SceneObject> lineRect;
    bool isStartLineArrow = false;
    float lineArrowTime = 0.0f;
    ArrowLineType arrowLineType = ArrowLineType::LevelBarGoal;
};

} // namespace zt
