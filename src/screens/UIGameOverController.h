#pragma once

// The screen that closes every game. It records the results (the best score of the way of
// playing, the level bonus coins, doubled here, and the play count), shows score, level, best,
// coins and the reason the game ended, and offers two ways on: Retry starts a new game of the
// same way of playing, Menu leaves for the menu. Leaving stores the coins, removes the saved
// game and loads the next scene through the loading screen. The back key acts as Menu.
//
// Template properties name its parts: "score", "level", "best", "coins", "reason" (labels,
// defaults "ScoreValue", "LevelValue", "BestValue", "CoinsValue", "Reason") and "retry",
// "menu" (objects with a Button, defaults "Retry" and "Menu"), and "ads" (the rewarded-video
// button, default "AdsButton"): in the moves modes, while a video is ready, it offers 2000
// coins for a video watched to its end. Daily coins that fell due while the game was over
// arrive here too.

#include "engine/Component.h"
#include "engine/Routine.h"
#include "play/GameOverResults.h"
#include "services/AdController.h"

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

    // The coins a rewarded video watched to its end brings, and the daily coins.
    static constexpr std::int32_t RewardVideoCoins = 2000;
    static constexpr std::int32_t DailyCoins = 100;
    // A daily grant deferred to a game shown again after a restore waits this much longer.
    static constexpr float ResumeDailyCoinsDelay = 3.0f;

    void ReceiveResults(const GameOverResults& results) override;
    void TapRetryButton();
    void TapMenuButton();
    void TapShowRewardVideo();
    // The listener the ad controller tells how a video ended.
    void GetReward(AdStatus status, const std::string& mesg);

    const GameOverResults& Results() const { return results; }
    std::int32_t BestScore() const { return best; }
    bool IsNewBest() const { return isBestScoreUpdated; }
    // The coin total stored when the player leaves.
    std::int32_t SavedCoins() const { return savedCoins; }
    bool IsTapped(ButtonType button) const { return isTapped[static_cast<std::size_t>(button)]; }

    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The rewarded video and the daily coins (UIGameOverRewards.cpp).
    void setUpRewardVideo();
    void offerRewardVideo();
    void stepDeferredDailyCoins();
    engine::Routine waitAndGrantDailyCoins(float seconds);
    void giveRewardCoins(std::int32_t coins);

    void recordResults();
    void showResults();
    void stepCoinsCountUp(float deltaTime);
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
    std::string adsPath = "AdsButton";
    GameOverResults results;
    std::int32_t best = 0;
    std::int32_t savedCoins = 0;
    std::int32_t countUpStart = 0;
    float countUpWait = CountUpDelay;
    float countUpProgress = 0.0f;
    bool isBestScoreUpdated = false;
    std::array<bool, 8> isTapped{};
    float tapTimer = 0.0f;
    engine::RoutineHandle leaving;
    engine::RoutineHandle dailyCoins;
};

// The English line for a reason key; empty for none.
std::string GameOverReasonText(const std::string& key);

} // namespace zt
