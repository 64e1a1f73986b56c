#pragma once

// The closing panel of a game: the score, the level reached and the best score of the way of
// playing (updated with this game), the reason the game ended, and two ways on: Retry starts
// a new game of the same way of playing, Menu leaves for the menu (a new game as well while
// the game has no menu scene).
//
// Template properties name its parts: "score", "level", "best", "reason" (labels, defaults
// "ScoreValue", "LevelValue", "BestValue", "Reason") and "retry", "menu" (objects with a
// Button, defaults "Retry" and "Menu").

#include "engine/Component.h"
#include "play/GameOverResults.h"

#include <string>

namespace zt {

class GameOverSummary : public engine::Component, public IGameOverScreen {
public:
    // The scene Retry and Menu load.
    static constexpr const char* GameSceneName = "Game";
    static constexpr const char* MenuSceneName = "Menu";

    void ReceiveResults(const GameOverResults& results) override;
    void TapRetryButton();
    void TapMenuButton();

    const GameOverResults& Results() const { return results; }
    std::int32_t BestScore() const { return bestScore; }
    bool IsNewBest() const { return isNewBest; }

    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;

private:
    bool leaveFor(const char* scene);

    std::string scorePath = "ScoreValue";
    std::string levelPath = "LevelValue";
    std::string bestPath = "BestValue";
    std::string reasonPath = "Reason";
    std::string retryPath = "Retry";
    std::string menuPath = "Menu";
    GameOverResults results;
    std::int32_t bestScore = 0;
    bool isNewBest = false;
    bool leaving = false;
};

// The English line for a reason key; empty for none.
std::string GameOverReasonText(const std::string& key);

} // namespace zt
