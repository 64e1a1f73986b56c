#pragma once

// The running tutorial of one game: the step shown and the step the player completed, the
// tutorial manager (which knows the order of the steps and owns the markers) and the message
// box. It decides when a step was completed and what follows it; the play controller tells it
// what happened on the board.

#include "board/Vocabulary.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

#include <cstdint>
#include <functional>

namespace zt {

namespace engine {
class SceneObject;
} // namespace engine

class ConfigDataController;
class PlayerData;
class TutorialManager;
class UITutorialMessageController;
struct GameData;

class TutorialRunner {
public:
    explicit TutorialRunner(PlayerData& player) : player(player) {}

    // At creation: the stored progress, replaced by a saved game's; the manager only while a
    // tutorial runs.
    void Init(const GameData& saved, const ConfigDataController& config);
    // When the game first runs: the step's message waits out of sight, and path scores stay
    // off while the tutorial speaks.
    void Start();

    bool IsRunning() const { return state != ToInt(TutorialStatus::End); }
    std::int32_t State() const { return state; }
    std::int32_t CompletedState() const { return completedState; }
    TutorialManager* Manager() const { return manager; }
    UITutorialMessageController* Message() const { return message; }

    // Sets the current step's message, and shows it (slides it in) when asked.
    void SetMessage(bool show);
    // The message again in the current language, where it stands.
    void RefreshLanguage();
    // Runs `action` after `waitTime` seconds, in place of one still waiting.
    void Delay(float waitTime, std::function<void()> action);

    // Shows the message of the step now shown (after its example path has been drawn).
    void DisplayNextMessage();
    // Marks `currentStatus` completed when it is the step now shown.
    void DidComplete(std::int32_t currentStatus);
    // Moves the tutorial on to `currentTutorialStatus` as completed, unless the player is there
    // already; the new pieces follow the ordinary rates from then on.
    void SkipStep(std::int32_t currentTutorialStatus);
    // The guidance that follows the completed step, then the next step and its message.
    void NextStep();
    // The step-completion rule that depends on the trace's combos (while it is scored).
    void CompleteByCombo(std::int32_t comboCount);
    // The hard tutorial's cube step is done once the trace takes in a cube.
    void CompleteByCube(std::int32_t elementType);
    // The bookkeeping of a resolved path, then NextStep.
    void CompleteByResolvedPath();
    // The remove-element lesson is done once its piece was taken off.
    void CompleteByRemovedElement();
    // The example path of a tracing step, or its message when the board has none.
    void ShowPath(std::int32_t tutorialStatus);
    // Searches the board for an example of a tracing step and answers whether one fits. On
    // the hard tutorial's cube step without three touching cubes, the example becomes a path
    // of dots that makes a cube (best beside cubes of its colour) and the message says so.
    bool SearchExample(std::int32_t tutorialStatus);
    // The markers keep out of sight while a screen covers the game.
    void OnGameStatus(GameStatus status);
    // The player's finger went down: a drawn example steps aside so that the player's own
    // trace is what shows, and the step's message shows if the example had not finished.
    void OnTraceBegun();
    // The player let go without a path: the example set aside is drawn again.
    void OnTraceCancelled();

    // A tracing step whose path the board could not give for this many moves in a row is
    // passed as if done: the tutorial shows what it asks, it does not wait for luck.
    static constexpr int MovesToPassAStepWithoutExample = 3;

private:
    void completed(std::int32_t completedStep);
    void passStepWithoutExample();
    bool messageStands() const;
    engine::Routine waitAndRun(float waitTime, std::function<void()> action);

    PlayerData& player;
    std::int32_t state = ToInt(TutorialStatus::End);
    std::int32_t completedState = ToInt(TutorialStatus::End);
    TutorialManager* manager = nullptr;
    engine::Handle<engine::SceneObject> managerObject;
    UITutorialMessageController* message = nullptr;
    engine::RoutineHandle routine;
    // The last search's step, whether the board held an example of it, and the moves made in a
    // row on boards without one.
    std::int32_t searchedStep = ToInt(TutorialStatus::End);
    bool exampleOnBoard = true;
    int movesWithoutExample = 0;
    bool exampleSetAside = false;
    bool exampleRedrawn = false;
};

} // namespace zt
