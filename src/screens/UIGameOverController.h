#pragma once

// The screen that closes every game. It records the results (the best score of the way of
// playing, the level bonus coins, doubled here, and the play count), shows score, level, best,
// coins and the reason the game ended, and offers the ways on: Retry starts a new game of the
// same way of playing, Menu leaves for the menu. Leaving stores the coins, removes the saved
// game for good and loads the next scene through the loading screen. The back key acts as Menu.
//
// The sequence, from the frame the results arrive: the play interface has gone up off the
// screen, the board blurs, the background fades in to the theme's strength (one second in
// Candy, 0.8 in Space and Black) while the panel's children rise into place one after another;
// once the background stands, a new best score pops its badge, and 0.2 seconds later the
// coins count the level bonus up in half a second. In automatic play Retry taps itself a second
// after the screen opens, so the game plays game after game.
//
// Template: the background is tagged "PanelGameOverBackground" (its colour's alpha is the
// strength it fades in to, scaled by the theme's), the panel whose children rise is tagged
// "PanelGameOverFame", the badge is the UIBestBadge below the screen. Properties name the
// other parts: "score", "level", "best", "coins", "reason" (labels, defaults "ScoreValue",
// "LevelValue", "BestValue", "CoinsValue", "Reason") and "retry", "menu", "bestShot", "share"
// and "review" (objects with a Button, defaults "Retry", "Menu", the one tagged
// "GameOver_BestShot", "Share" and "GameOver_ReviewButton"); "retryRaise" is how far Retry moves
// up to make room when the review button shows (0 when the review button has a place of its own).
//
// Review prompt: once in a player's life, after a new best score beyond level 4, the rate dialog
// opens two seconds after the screen and the review button shows.
//
// What the screen pays is stored as it is paid: the level bonus, the tutorial's bonus and the
// play count when the screen opens, a video's and the daily coins when they come. A game over
// shown again after a restart (Results().IsResume) starts from the stored balance and pays
// nothing it paid before; its video is offered only if it has not paid.
//
// Best shot (offered when the game recorded a best path): the panel gives way, the board shows
// the moment just before the best path with that path drawn, under the best-shot card; closing
// it (its button or the back key) puts the board of the game over and the panel back. The card's
// own Share photographs the best shot as it shows, without the card's buttons, and opens the
// share sheet with it. Share on the panel puts the results card in the panel's place instead,
// photographs exactly that card a second later, at least 1080 pixels wide, closes it and opens
// the share sheet with the picture. A photograph that fails shares nothing: no earlier picture
// goes out in its place. The new-best badge stays hidden while either card is open.
//
// Rewarded video: in the moves modes, while a video is ready, "ads" (default "AdsButton") offers
// 2000 coins for a video watched to its end. Daily coins that fell due while the game was over
// arrive here too, once the background stands.
//
// Daily challenge: the line "Panel/Daily" (hidden otherwise) names the day and says whether the
// game was the day's ranked try or practice (GameOverDaily.h); its share names the day.
//
// Tutorial: the screen ends the tutorial of the way of playing when that is due
// (GameOverTutorial.h); after the moves-easy tutorial's last message it adds the tutorial bonus,
// shows the closing message two seconds in, and counts the bonus up once the message has gone.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "play/GameOverResults.h"
#include "screens/GameOverDaily.h"
#include "screens/GameOverTutorial.h"
#include "screens/PanelSlide.h"
#include "services/AdController.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace zt {

class ShareController;
class UIBestBadge;

class UIGameOverController : public engine::Component, public IGameOverScreen {
public:
    enum class ButtonType { None, Menu, Retry, Share, BestShot, Preview, RewardVideo, Review };

    // The scene Retry and Menu load.
    static constexpr const char* GameSceneName = "Game";
    static constexpr const char* MenuSceneName = "Menu";
    // Retry and Menu lock every button for the rest of the screen.
    static constexpr float LeaveTapSeconds = 10000.0f;
    static constexpr float SceneLoadWait = 0.5f;
    // The coins count up this long after the background has faded in, in half a second.
    static constexpr float CountUpWait = 0.2f;
    static constexpr float CountUpSeconds = 0.5f;
    // Automatic play retries this long after the screen opened.
    static constexpr float AutoRetryWait = 1.0f;
    // How far the play interface goes up, off the screen.
    static constexpr float PlayInterfaceLift = 1000.0f;
    // Where the best-shot card sits on the play interface's canvas.
    static constexpr engine::Vec3 BestShotPosition{0.0f, 170.0f, 0.0f};
    // The results card is photographed this long after it opened. The best shot is taken in a
    // rectangle of the capture ratio of the screen's width and this shape (height over width).
    static constexpr float PhotographWait = 1.0f;
    static constexpr float BestShotAspect = 1.3f;
    // The rate dialog comes this long after the screen opened.
    static constexpr float ReviewPromptWait = 2.0f;

    // The background's fade-in time, which is also its final alpha: 1.0 in Candy, 0.8 in
    // Space and Black.
    static float GoalAlphaColor(std::int32_t themeId);
    // Seconds from the screen's first frame to the start of the coins' count-up.
    static float CountUpDelay(std::int32_t themeId) {
        return GoalAlphaColor(themeId) + CountUpWait;
    }

    // The coins a rewarded video watched to its end brings, and the daily coins.
    static constexpr std::int32_t RewardVideoCoins = 2000;
    static constexpr std::int32_t DailyCoins = 100;
    // A daily grant deferred to a game shown again after a restore waits this much longer.
    static constexpr float ResumeDailyCoinsDelay = 3.0f;

    void ReceiveResults(const GameOverResults& results) override;
    void TapRetryButton();
    void TapMenuButton();
    // Replays the game's best path on the board under the best-shot card.
    void TapBestShotButton();
    // Closes the best-shot card and puts the board of the game over back.
    void CloseUIBestShot();
    // Photographs the best shot on show and opens the share sheet with it (the card's Share).
    void ShareBestShot();
    // Photographs the results card and shares it with the result's text.
    void TapShareButton();
    void CloseUIShareImage();
    // Opens the store page (shown with the rate dialog).
    void TapReviewButton();
    void TapShowRewardVideo();
    // The listener the ad controller tells how a video ended.
    void GetReward(AdStatus status, const std::string& mesg);

    const GameOverResults& Results() const { return results; }
    std::int32_t BestScore() const { return best; }
    bool IsNewBest() const { return isBestScoreUpdated; }
    // The coin total stored (as each grant comes, and again when the player leaves).
    std::int32_t SavedCoins() const { return savedCoins; }
    // The tutorial of the way of playing ended here; it paid its bonus.
    bool IsEndTutorial() const { return tutorial.isEndTutorial; }
    bool IsTutorialBonus() const { return tutorial.isTutorialBonus; }
    // Starts the count-up of the tutorial bonus (the closing message calls it as it leaves).
    void StartAddingTutorialCoins();
    bool IsTutorialCountUpDone() const { return stopAddingTutorialCoins; }
    bool IsTapped(ButtonType button) const { return isTapped[static_cast<std::size_t>(button)]; }
    bool IsBackgroundFinished() const { return isFinishedBackgroundColor; }
    UIBestBadge* Badge() const { return badge; }
    bool IsBestShotShown() const { return shownBestShot; }
    bool IsShareImageShown() const { return shownShareImage; }
    bool IsRetryRaised() const { return isChangeRetryPosition; }
    engine::SceneObject* ShareImageView() const { return shareImageView.Get(); }
    engine::SceneObject* BestShotView() const { return bestShotView.Get(); }

    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void bindButtons();
    void localiseLabels();
    void liftPlayInterface();
    // The rewarded video and the daily coins (UIGameOverRewards.cpp).
    void setUpRewardVideo();
    void offerRewardVideo();
    void stepDeferredDailyCoins();
    engine::Routine waitAndGrantDailyCoins(float seconds);
    void giveRewardCoins(std::int32_t coins);

    // What the coins label shows, and that number on it.
    void showCoins(std::int32_t coins);
    void recordResults();
    void storeGameOverCoins();
    void showResults();
    void prepareSequence();
    void stepBackground(float deltaTime);
    void onBackgroundFinished();
    void stepCoinsCountUp(float deltaTime);
    void stepTutorialCountUp(float deltaTime);
    void endTutorialIfDue();
    void endTutorial();
    engine::Routine waitAndShowTutorialMessage(float delay);
    void stepTapLock(float deltaTime);
    void setBlur(bool on);
    // The panel and its background give way to a best-shot or share card, and come back.
    void showPanel(bool shown);
    // Shows the badge when this game set a new best and nothing covers the panel; whether it did.
    bool showBadgeIfEarned();
    // A part of the screen by name or tag; nullptr, quietly, when the template has none.
    engine::SceneObject* findOptionalPart(std::string_view name) const;
    void saveConfigGameOver();
    void leaveFor(ButtonType button, const char* scene);
    engine::Routine waitAndLoad(const char* scene);
    engine::Routine waitAndStartCountUp();
    engine::Routine waitAndRetry();
    bool startReviewPrompt();
    engine::Routine waitAndShowReview();
    void raiseRetryButton();
    // Photographs the results card into the share image, closes it and shares what was taken.
    engine::Routine waitAndPhotographShareImage();
    // The share image's path without its extension.
    static std::string imageFile();
    void showDaily();
    void share();
    engine::SceneObject* openCard(std::string_view part, engine::Vec3 position);

    // The hand-offs to the services of the game over, each at its step of the sequence.
    void reportToGamesService(); // the leaderboard, then the achievements earned
    void sendGameOverEvent();

    std::string scorePath = "ScoreValue";
    std::string levelPath = "LevelValue";
    std::string bestPath = "BestValue";
    std::string coinsPath = "CoinsValue";
    std::string reasonPath = "Reason";
    std::string retryPath = "Retry";
    std::string menuPath = "Menu";
    std::string bestShotPath = "GameOver_BestShot";
    std::string sharePath = "Share";
    std::string reviewPath = "GameOver_ReviewButton";
    float retryRaise = 0.0f;
    std::string adsPath = "AdsButton";
    GameOverResults results;
    std::int32_t themeId = 0;
    std::int32_t best = 0;
    bool isBestScoreUpdated = false;

    // Coins: the count-up runs from the balance to savedCoins; the tutorial's bonus is stored at
    // once but shows only in its own count-up, after the closing message.
    std::int32_t savedCoins = 0;
    std::int32_t shownCoins = 0;
    std::int32_t tmpGoalBonusCoins = 0;
    float currentValue = 0.0f;
    bool startAddingBonusCoins = false;
    float updateTimeBonusScore = 0.0f;
    // The tutorial's bonus: its own count-up, to the total with it.
    TutorialAtGameOver tutorial;
    std::int32_t tmpGoalTutorialScore = 0;
    bool startAddingTutorialCoins = false;
    bool stopAddingTutorialCoins = false;
    float updateTimeTutorialScore = 0.0f;
    engine::RoutineHandle tutorialMessageRoutine;

    // Background and panel.
    engine::SceneObject* background = nullptr;
    engine::SceneObject* framePanel = nullptr;
    UIBestBadge* badge = nullptr;
    float goalAlphaColor = 1.0f;
    float backgroundAlpha = 1.0f; // the template's own alpha, reached at the goal
    float updateTimeBackgroundColor = 0.0f;
    bool isFinishedBackgroundColor = false;
    bool sequenceStarted = false;
    float openTime = 0.0f;
    PanelSlide slide;

    // The best-shot card.
    bool shownBestShot = false;
    bool wasShowBestShot = false;
    engine::Handle<engine::SceneObject> bestShotView;
    // The results card.
    bool shownShareImage = false;
    bool wasShowShareImage = false;
    engine::Handle<engine::SceneObject> shareImageView;
    ShareController* shareController = nullptr;
    std::optional<DailyTry> daily; // the daily challenge's try, when this game was one
    engine::RoutineHandle photographRoutine;
    // The review prompt.
    bool isChangeRetryPosition = false;
    engine::RoutineHandle reviewRoutine;

    // The ad controller has told how the last video asked for ended.
    bool videoEnded = false;
    std::array<bool, 8> isTapped{};
    float tapTimer = 0.0f;
    engine::RoutineHandle leaving;
    engine::RoutineHandle countUpRoutine;
    engine::RoutineHandle autoRetryRoutine;
    engine::RoutineHandle dailyCoins;
};

// The English line for a reason key; empty for none.
std::string GameOverReasonText(const std::string& key);

// Closes a card the game-over screen opened (best shot, share image) through that screen, which
// destroys it and puts back what the card hid; a card with no screen left just goes.
void CloseGameOverCard(engine::Component& card, void (UIGameOverController::*close)());

} // namespace zt
