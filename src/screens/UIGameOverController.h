#pragma once

// The screen that closes every game. It records the results (the best score of the way of
// playing, the level bonus coins, doubled here, and the play count), shows score, level, best,
// coins and the reason the game ended, and offers two ways on: Retry starts a new game of the
// same way of playing, Menu leaves for the menu. Leaving stores the coins, removes the saved
// game and loads the next scene through the loading screen. The back key acts as Menu. It also
// ends the tutorial of the way of playing when that is due, with its bonus and closing message
// (GameOverTutorial.h).
//
// Template properties name its parts: "score", "level", "best", "coins", "reason" (labels,
// defaults "ScoreValue", "LevelValue", "BestValue", "CoinsValue", "Reason") and "retry",
// "menu" (objects with a Button, defaults "Retry" and "Menu").

#include "engine/Component.h"
#include "engine/Routine.h"
#include "play/GameOverResults.h"
#include "screens/GameOverTutorial.h"

#include <array>
#include <cstdint>
#include <string>

namespace zt {

class UIGameOverController : public engine::Component, public IGameOverScreen {
public:
    enum class ButtonType { None, Menu, Retry, Share, BestShot, Preview, RewardVideo, Review };

    // The scene Retry and Menu load.
    static constexpr const char* GameSceneName = "Game";
    static constexpr const char* MenuSceneName = "Menu";
    // Retry and Menu lock every button for the rest of the screen.
    static constexpr float LeaveTapSeconds = 10000.0f;
    static constexpr float SceneLoadWait = 0.5f;
    // The coins label counts the bonus up once the screen has settled, in half a second.
    static constexpr float CountUpDelay = 1.2f;
    static constexpr float CountUpSeconds = 0.5f;

    void ReceiveResults(const GameOverResults& results) override;
    void TapRetryButton();
    void TapMenuButton();

    const GameOverResults& Results() const { return results; }
    std::int32_t BestScore() const { return best; }
    bool IsNewBest() const { return isBestScoreUpdated; }
    // The coin total stored when the player leaves.
    std::int32_t SavedCoins() const { return savedCoins; }
    // The tutorial of the way of playing ended here; it paid its bonus.
    bool IsEndTutorial() const { return tutorial.isEndTutorial; }
    bool IsTutorialBonus() const { return tutorial.isTutorialBonus; }
    // Starts the count-up of the tutorial bonus (the closing message calls it as it leaves).
    void StartAddingTutorialCoins();
    bool IsTutorialCountUpDone() const { return stopAddingTutorialCoins; }
    bool IsTapped(ButtonType button) const { return isTapped[static_cast<std::size_t>(button)]; }

    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;
    void Update() override;

private:
    void recordResults();
    void showResults();
    void stepCoinsCountUp(float deltaTime);
    void stepTutorialCountUp(float deltaTime);
    void endTutorialIfDue();
    void endTutorial();
    engine::Routine waitAndShowTutorialMessage(float delay);
    void saveConfigGameOver();
    void leaveFor(ButtonType button, const char* scene);
    engine::Routine waitAndLoad(const char* scene);

    std::string scorePath = "ScoreValue";
    std::string levelPath = "LevelValue";
    std::string bestPath = "BestValue";
    std::string coinsPath = "CoinsValue";
    std::string reasonPath = "Reason";
    std::string retryPath = "Retry";
    std::string menuPath = "Menu";
    GameOverResults results;
    std::int32_t best = 0;
    std::int32_t savedCoins = 0;
    // The first count-up runs to the level bonus; the tutorial's second one adds its bonus.
    std::int32_t bonusTarget = 0;
    std::int32_t tmpGoalTutorialScore = 0;
    TutorialAtGameOver tutorial;
    bool startAddingTutorialCoins = false;
    bool stopAddingTutorialCoins = false;
    float updateTimeTutorialScore = 0.0f;
    engine::RoutineHandle tutorialMessageRoutine;
    float countUpWait = CountUpDelay;
    float countUpProgress = 0.0f;
    bool isBestScoreUpdated = false;
    std::array<bool, 8> isTapped{};
    float tapTimer = 0.0f;
    engine::RoutineHandle leaving;
};

// The English line for a reason key; empty for none.
std::string GameOverReasonText(const std::string& key);

} // namespace zt
