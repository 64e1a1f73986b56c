// The coins display: prices doubling per use, what the buttons show against the balance,
// charging and refunding, grants and the counter label running to its value. Built from the
// real templates in a world stepped frame by frame at 25 frames per second.

#include "play/UICoinsController.h"

#include "board/Enumerations.h"
#include "engine/World.h"
#include "engine/render/Label.h"
#include "engine/render/RenderComponents.h"
#include "play/CoinsComponents.h"
#include "play/ItemButtonMarkers.h"
#include "play/ItemPrices.h"
#include "services/UiServices.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zt {
namespace {

using Item = UICoinsController::ItemType;

// The price is the base doubled once per earlier use: 300 x 2 x 2 x 2 = 2400 for the fourth
// AddMoves. Forty doublings of 1000 do not fit into 32 bits, so the result is held at the largest
// signed value.
TEST(ItemPrices, DoubleWithEveryUse) {
    struct Case {
        Item item;
        std::int32_t uses;
        std::int32_t price;
    };
    const Case cases[] = {
        {Item::Remove, 0, 300},
        {Item::Remove, 1, 600},
        {Item::Remove, 2, 1200},
        {Item::AddMoves, 0, 300},
        {Item::AddMoves, 3, 2400},
        {Item::Hint, 0, 1000},
        {Item::Hint, 1, 2000},
        {Item::Hint, 2, 4000},
        // Far past any real game the price stays at the limit instead of turning negative.
        {Item::Hint, 40, 2147483647},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItemPrice(ToInt(c.item), c.uses), c.price)
            << "item " << ToInt(c.item) << " after " << c.uses << " uses";
    }
    EXPECT_EQ(ItemPrice(3, 0), 0) << "slots past the three items cost nothing";
}

// Make has to run before the other helpers, because they read through the display it stores.
// Sounds are recorded instead of played.
class CoinsDisplay : public ::testing::Test {
protected:
    // At this rate 25 frames are one second, and a delay of half a second ends on the 13th frame,
    // since 12 frames reach only 0.48 s.
    static constexpr float FrameTime = 0.04f;

    // The component types are registered before Make instantiates a template that uses them.
    void SetUp() override {
        engine::RegisterRenderComponents(world.Templates());
        RegisterCoinsComponents(world.Templates());
        UiServices services;
        services.playSound = [this](UiSound sound) { sounds.push_back(sound); };
        previousServices = SetUiServices(services);
    }
    // The sound callback captures this fixture, so it must not stay installed once the test is
    // over.
    void TearDown() override { SetUiServices(previousServices); }

    // The display of a template with the given coins, after its first frame.
    UICoinsController& Make(const char* path, std::int32_t coins) {
        engine::SceneObject* root = world.Instantiate(path);
        EXPECT_NE(root, nullptr) << path;
        coinsDisplay = root->GetComponent<UICoinsController>();
        // Set before the first frame, so the label starts at this balance and does not count up to
        // it.
        coinsDisplay->SetCurrentCoins(coins);
        Step(1);
        return *coinsDisplay;
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The input is empty, so the tests press buttons by calling the Tap methods.
            world.StepFrame(engine::FrameInput{}, FrameTime, {320, 568});
        }
    }
    std::string LabelText() const {
        return coinsDisplay->Object().FindChild("CoinValue")->GetComponent<engine::Label>()->Text();
    }
    std::string PriceText(const char* name) const {
        return coinsDisplay->Object().FindChild(name)->GetComponent<engine::Label>()->Text();
    }
    // What the player sees of an item: its button, or its lock.
    bool ButtonShown(const char* name) const {
        // A button can be an active object and still be switched off by its marker, so both have
        // to agree. A lock has no marker and is judged by its object alone.
        const engine::SceneObject* button = coinsDisplay->Object().FindChild(name);
        return button->ActiveSelf() && button->GetComponent<ItemButtonMarker>()->IsActive;
    }
    bool LockShown(const char* name) const {
        return coinsDisplay->Object().FindChild(name)->ActiveSelf();
    }

    engine::World world{ZT_TEST_ASSETS_DIR};
    UICoinsController* coinsDisplay = nullptr;
    std::vector<UiSound> sounds;
    UiServices previousServices;
};

// 500 coins cover the two items at 300 but not the hint at 1000. After the remove, 200 coins are
// left against prices of 600, 300 and 1000, so every item is locked.
TEST_F(CoinsDisplay, ButtonsFollowTheBalanceAndThePrices) {
    UICoinsController& coins = Make("Common/Coins/UICoins", 500);
    EXPECT_EQ(LabelText(), "500");
    EXPECT_TRUE(ButtonShown("RemoveButton"));
    EXPECT_TRUE(ButtonShown("AddMovesButton"));
    EXPECT_FALSE(ButtonShown("HintButton"));
    EXPECT_TRUE(LockShown("HintLock"));
    EXPECT_FALSE(LockShown("RemoveLock"));

    ASSERT_TRUE(coins.TapCoinRemoveButton());
    EXPECT_EQ(coins.CurrentCoins(), 200);
    EXPECT_EQ(coins.UsedItemsCount()[0], 1);
    EXPECT_EQ(coins.ItemPrice(Item::Remove), 600);
    EXPECT_EQ(PriceText("RemovePrice"), "600");
    for (const char* lock : {"RemoveLock", "AddMovesLock", "HintLock"}) {
        EXPECT_TRUE(LockShown(lock)) << lock;
    }
    EXPECT_FALSE(ButtonShown("AddMovesButton"));
}

TEST_F(CoinsDisplay, ThirdRemoveCostsTwelveHundredAndSecondHintTwoThousand) {
    UICoinsController& coins = Make("Common/Coins/UICoins", 10000);
    ASSERT_TRUE(coins.TapCoinRemoveButton()); // 300
    ASSERT_TRUE(coins.TapCoinRemoveButton()); // 600
    ASSERT_TRUE(coins.TapCoinHintButton());   // 1000
    EXPECT_EQ(coins.ItemPrice(Item::Remove), 1200);
    EXPECT_EQ(coins.ItemPrice(Item::Hint), 2000);
    EXPECT_EQ(coins.ItemPrice(Item::AddMoves), 300);
    // Prices are written as the balance is, grouped.
    EXPECT_EQ(PriceText("RemovePrice"), "1,200");
    EXPECT_EQ(PriceText("HintPrice"), "2,000");
    ASSERT_TRUE(coins.TapCoinRemoveButton());
    EXPECT_EQ(coins.CurrentCoins(), 10000 - 300 - 600 - 1000 - 1200);
}

TEST_F(CoinsDisplay, AChargeTheBalanceCannotCoverIsRefused) {
    test::LogCapture log;
    // One coin short of the first hint. The refusal takes no coins and counts no use, so the price
    // does not rise either.
    UICoinsController& coins = Make("Common/Coins/UICoins", 999);
    EXPECT_FALSE(coins.TapCoinHintButton());
    EXPECT_EQ(coins.CurrentCoins(), 999);
    EXPECT_EQ(coins.UsedItemsCount()[2], 0);
    EXPECT_TRUE(log.Contains("do not pay for item 2"));
}

TEST_F(CoinsDisplay, TheCounterWaitsASecondThenRunsToTheNewBalance) {
    UICoinsController& coins = Make("Common/Coins/UICoins", 1000);
    ASSERT_TRUE(coins.TapCoinAddMovesButton());
    // 24 frames are 0.96 s, just inside the wait.
    Step(24);
    EXPECT_EQ(LabelText(), "1,000") << "the label holds still for the first second";
    // Finished means that no count is running. It is also true during the wait, when the label
    // does not yet show the new balance of 700.
    EXPECT_TRUE(coins.IsFinished());
    Step(14); // about half way down
    EXPECT_FALSE(coins.IsFinished());
    EXPECT_GT(coins.ShownCoins(), 700);
    EXPECT_LT(coins.ShownCoins(), 1000);
    // Now 52 frames, or 2.08 s, have passed since the charge: one second of waiting and about one
    // of counting.
    Step(14);
    EXPECT_TRUE(coins.IsFinished());
    EXPECT_EQ(LabelText(), "700");
}

TEST_F(CoinsDisplay, ARefundedRemoveLeavesEverythingAsBefore) {
    UICoinsController& coins = Make("Common/Coins/UICoins", 2000);
    ASSERT_TRUE(coins.TapCoinRemoveButton()); // now 1700, next remove 600
    ASSERT_TRUE(coins.TapCoinRemoveButton()); // now 1100, next remove 1200
    // 2.4 s, enough for the wait and the count, so the refund starts from a label at rest.
    Step(60);
    EXPECT_EQ(LabelText(), "1,100");

    // Gives back what the last use cost, not the current price: 1100 + 600 = 1700. The use count
    // drops with it, which brings the price back from 1200 to 600.
    coins.RecoveryCoinRemoveButton();
    EXPECT_EQ(coins.CurrentCoins(), 1700);
    EXPECT_EQ(coins.UsedItemsCount()[0], 1);
    EXPECT_EQ(coins.ItemPrice(Item::Remove), 600);
    // 1.2 s would be too short after a charge, so a refund counts without the one-second wait.
    Step(30);
    EXPECT_EQ(LabelText(), "1,700") << "the label counts the refund back up";

    test::LogCapture log;
    coins.RecoveryCoinRemoveButton();
    // The call before returned the last 300 coins, so this one must leave the balance at 2000 and
    // the count at 0, and only log.
    coins.RecoveryCoinRemoveButton(); // nothing left to refund
    EXPECT_EQ(coins.CurrentCoins(), 2000);
    EXPECT_EQ(coins.UsedItemsCount()[0], 0);
    EXPECT_TRUE(log.Contains("nothing to refund"));
}

TEST_F(CoinsDisplay, GrantsAfterHalfASecondWithTheCoinSound) {
    UICoinsController& coins = Make("Common/Coins/UICoins", 100);
    coins.WaitAddCoins(900);
    Step(12);
    EXPECT_EQ(coins.CurrentCoins(), 100);
    Step(1);
    EXPECT_EQ(coins.CurrentCoins(), 1000);
    // One grant plays one sound, whatever its size.
    EXPECT_EQ(sounds, std::vector<UiSound>{UiSound::Coin});
    EXPECT_TRUE(ButtonShown("HintButton"));
    // The grant has waited already, so about one second is enough for the label to arrive.
    Step(26);
    EXPECT_TRUE(coins.IsFinished());
    EXPECT_EQ(LabelText(), "1,000");
}

TEST_F(CoinsDisplay, AddCoinsChangesTheButtonsButNotTheLabel) {
    UICoinsController& coins = Make("Common/Coins/UICoins", 100);
    coins.AddCoins(400);
    EXPECT_EQ(coins.CurrentCoins(), 500);
    EXPECT_TRUE(ButtonShown("RemoveButton"));
    // 1.6 s pass to show that the label is not merely late: AddCoins starts no count at all.
    Step(40);
    EXPECT_EQ(LabelText(), "100");
    coins.AddCoinsForTutorial(1000);
    // The tutorial grant writes the label at once, with no frame in between, and so also shows the
    // 400 coins added before.
    EXPECT_EQ(LabelText(), "1,500");
    EXPECT_TRUE(ButtonShown("HintButton"));
}

TEST_F(CoinsDisplay, TheTimeModeCounterShowsWhatItIsToldAndNeverAnimates) {
    UICoinsController& coins = Make("Common/Coins/UICoinsTime", 250);
    EXPECT_FALSE(coins.IsUsedItem());
    EXPECT_EQ(LabelText(), "250");
    coins.WaitAddCoins(50);
    // 3.2 s would cover the delay and a full count. The balance has grown, but the label keeps its
    // old text until something rewrites it, here the change of language.
    Step(80);
    EXPECT_EQ(coins.CurrentCoins(), 300);
    EXPECT_EQ(LabelText(), "250");
    coins.ChangeLanguage();
    EXPECT_EQ(LabelText(), "300");
    coins.AddCoinsForTutorial(700);
    EXPECT_EQ(LabelText(), "1,000");
}

TEST_F(CoinsDisplay, CoinsAndCountsSetAfterTheFirstRunShowAtOnce) {
    UICoinsController& coins = Make("Common/Coins/UICoins", 0);
    EXPECT_FALSE(ButtonShown("RemoveButton"));
    // No frame runs between these setters and the checks, so each setter has to refresh the label,
    // prices and buttons by itself.
    coins.SetCurrentCoins(800);
    coins.SetUsedItemsCount(Item::Remove, 1);
    EXPECT_EQ(LabelText(), "800");
    // The price of 600 after one use is within the 800 coins, while the hint at 1000 is not.
    EXPECT_TRUE(ButtonShown("RemoveButton")); // 600
    EXPECT_EQ(PriceText("RemovePrice"), "600");
    EXPECT_FALSE(ButtonShown("HintButton"));
}

} // namespace
} // namespace zt
