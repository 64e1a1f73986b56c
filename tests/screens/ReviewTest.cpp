// Asking for a review: the rate dialog once in a player's life, after a new best beyond level 4;
// its answers; the store page of the build; and the review buttons that open it.

#include "engine/render/Button.h"
#include "presentation/ThemeTemplates.h"
#include "screens/GameOverStage.h"
#include "screens/RateMessageController.h"
#include "screens/UIPauseController.h"
#include "services/ReviewManager.h"
#include "services/WebPage.h"
#include "support/LogCapture.h"

namespace zt::test {
namespace {

constexpr const char* StorePage = "https://store.example/app/zentarow";

// Every address the game tries to open, instead of a browser.
class RecordingPages {
public:
    // Swaps in an opener that records the address and reports success, and keeps the previous one
    // for the destructor to put back. The opener holds this object's address, so the object has to
    // stay alive and in place while pages may be opened.
    RecordingPages() {
        previous = SetWebPageOpener([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
    }
    ~RecordingPages() { SetWebPageOpener(previous); }
    std::vector<std::string> opened;

private:
    WebPageOpener previous;
};

// A game scene with a game-over screen handed made-up results.
class ReviewStage {
public:
    ReviewStage() {
        stage.Open();
        // Set after the stage has opened, because the manager is looked up in the stage's world.
        ReviewManager::Instance(stage.world)->StorePageAddress = StorePage;
    }
    // Builds the screen from theme 0 under the UI canvas and gives it results directly, so no game
    // has to be played to its end. The screen stays until the caller destroys it; each call adds
    // another.
    UIGameOverController* gameOver(std::int32_t score, std::int32_t level) {
        engine::SceneObject* canvas = stage.world.FindWithTag("UICanvas");
        engine::SceneObject* screen =
            InstantiateThemeTemplate(stage.world, 0, "/UI/GameOver", canvas);
        auto* controller = screen->GetComponent<UIGameOverController>();
        GameOverResults results;
        results.Score = score;
        results.LevelCount = level;
        results.PlayTypeMode = PlayTypeMode::MovesEasy;
        results.Player = stage.Player();
        controller->ReceiveResults(results);
        return controller;
    }
    RateMessageController* dialog() { return stage.world.FindComponent<RateMessageController>(); }
    GameStage stage{PlayType::Easy, PlayMode::MovesMode};
};

TEST(ReviewPrompt, ItComesOnceAfterANewBestBeyondLevelFour) {
    struct Game {
        std::int32_t score;
        std::int32_t level;
        bool prompt;
    };
    // One player's games in order: the best so far decides what is new.
    const Game games[] = {
        {100, 4, false}, // a new best, but not beyond level 4
        {100, 6, false}, // level 6, but only equal to the best
        {200, 5, true},  // the first new best beyond level 4
        {300, 9, false}, // asked once already
    };
    ReviewStage review;
    ConfigDataController& config = ConfigDataController::Instance();
    for (const Game& game : games) {
        SCOPED_TRACE(game.score);
        SCOPED_TRACE(game.level);
        const std::int32_t plays = config.GetCountPlay(Mode);
        const std::int32_t reviews = config.GetReviewCount();
        UIGameOverController* screen = review.gameOver(game.score, game.level);
        engine::SceneObject* button = screen->Object().FindChild("Panel/GameOver_ReviewButton");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(screen->IsRetryRaised(), game.prompt);
        review.stage.Step(FramesFor(UIGameOverController::ReviewPromptWait) - 1);
        EXPECT_EQ(review.dialog(), nullptr);
        EXPECT_FALSE(button->ActiveSelf());
        review.stage.Step();
        EXPECT_EQ(review.dialog() != nullptr, game.prompt);
        EXPECT_EQ(button->ActiveSelf(), game.prompt);
        EXPECT_EQ(config.GetReviewCount(), reviews + (game.prompt ? 1 : 0));
        // Every game is counted, the one that asks for a review too.
        EXPECT_EQ(config.GetCountPlay(Mode), plays + 1);
        screen->Object().Destroy();
        if (RateMessageController* dialog = review.dialog()) {
            dialog->Object().Destroy();
        }
        review.stage.Step();
    }
}

TEST(ReviewPrompt, YesOpensTheStorePageEachTimeNoOpensNothingAndBothClose) {
    ReviewStage review;
    RecordingPages pages;
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        // Emptied for each answer, so the No round does not see the addresses opened by Yes.
        pages.opened.clear();
        engine::SceneObject* canvas = review.stage.world.FindWithTag("UICanvas");
        ASSERT_NE(InstantiateThemeTemplate(review.stage.world, 0, "/UI/RateMessage", canvas),
                  nullptr);
        RateMessageController* dialog = review.dialog();
        ASSERT_NE(dialog, nullptr);
        engine::SceneObject* button = dialog->Object().FindChild(yes ? "Yes" : "No");
        button->GetComponent<engine::Button>()->Click();
        // The second click comes halfway through the closing wait. It must open the page again
        // after Yes, yet leave the closing time as it was.
        review.stage.Step(FramesFor(RateMessageController::CloseWait) / 2);
        button->GetComponent<engine::Button>()->Click();
        const std::vector<std::string> expected =
            yes ? std::vector<std::string>{StorePage, StorePage} : std::vector<std::string>{};
        EXPECT_EQ(pages.opened, expected);
        // The wait counts from the first click, so only the rest of it remains. Were it 25 frames,
        // 12 would pass before the second click and 13 after it; subtracting the same integer half
        // keeps odd counts right.
        const int gone = review.stage.StepUntil([&] { return review.dialog() == nullptr; }, 50);
        EXPECT_EQ(gone, FramesFor(RateMessageController::CloseWait) -
                            FramesFor(RateMessageController::CloseWait) / 2);
    }
}

TEST(ReviewPrompt, TheGameOverAndPauseReviewButtonsOpenTheStorePage) {
    ReviewStage review;
    RecordingPages pages;
    UIGameOverController* screen = review.gameOver(200, 5);
    screen->TapReviewButton();
    screen->TapReviewButton(); // the tap lock holds it for a second
    EXPECT_EQ(pages.opened, std::vector<std::string>{StorePage});
    // The game-over screen is removed before the pause screen is opened, so that the last address
    // can only come from the pause screen's button.
    screen->Object().Destroy();
    review.stage.Step();

    review.stage.Controller()->TapPauseButton();
    review.stage.Step();
    UIPauseController* pause = review.stage.world.FindComponent<UIPauseController>();
    ASSERT_NE(pause, nullptr);
    pause->TapReviewButton();
    // The list was not cleared, so two entries mean one from each screen.
    EXPECT_EQ(pages.opened, (std::vector<std::string>{StorePage, StorePage}));
}

TEST(StorePage, ABuildWithoutAnAddressOpensNothingAndSaysSo) {
    EXPECT_EQ(ReviewManager::StorePageFor("https://store.example/app/", "zentarow"),
              "https://store.example/app/zentarow");
    // With an empty base the result is empty too, and not the bare name, which would look like an
    // address.
    EXPECT_EQ(ReviewManager::StorePageFor("", "zentarow"), "");

    GameStage stage{PlayType::Easy, PlayMode::MovesMode};
    stage.Open();
    RecordingPages pages;
    ReviewManager* manager = ReviewManager::Instance(stage.world);
    ASSERT_NE(manager, nullptr);
    manager->StorePageAddress.clear();
    LogCapture log;
    // Without an address the request must return false and leave the opener uncalled. It writes
    // exactly two lines: the one for the request itself and the reason nothing opened.
    EXPECT_FALSE(manager->RequestReviewDeepLink());
    EXPECT_TRUE(pages.opened.empty());
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("++ Debug RequestReviewDeepLink ++"));
    EXPECT_TRUE(log.Contains("no store page"));

    log.Clear();
    // A second manager must be reported as soon as its component is added, since no step comes
    // before the check.
    engine::SceneObject& second = stage.world.CreateObject("ReviewManager");
    second.SetTag("ReviewManager");
    second.AddComponent<ReviewManager>();
    EXPECT_TRUE(log.Contains("ReviewManager is duplicated"));
    // Both managers have to go, and the step lets their removal take effect, before Instance is
    // asked in a world without one. The manager pointer must not be used after this.
    manager->Object().Destroy();
    second.Destroy();
    stage.Step();
    log.Clear();
    EXPECT_EQ(ReviewManager::Instance(stage.world), nullptr);
    EXPECT_TRUE(log.Contains("ReviewManager is nothing"));
}

} // namespace
} // namespace zt::test
