// The three items in a real game scene: the confirmation window raised by the item buttons,
// what confirming charges and does, the back key around the window, and the remove-element
// screen with its two ways out.

#include "GameSceneFixture.h"
#include "autotrace/AutoTraceController.h"
#include "engine/render/Button.h"
#include "engine/render/Canvas.h"
#include "play/UIPlayConfirm.h"
#include "play/UIRemoveElementController.h"
#include "support/AnalyticsEvents.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using test::GameSceneFixture;
using Item = UICoinsController::ItemType;

// gtest builds a new fixture object for each test, so coins, moves and used-item counts changed in
// one test do not reach the next.
class ItemsTest : public ::testing::Test {
protected:
    // The 5000 coins are there so that the price checks can pay for each item. A fatal assertion
    // here makes gtest skip the test body, which is why the tests use confirm and Coins() without
    // checking them again.
    void SetUp() override {
        game.PrepareSettings(std::nullopt, 5000);
        game.Build(test::MovesEasy);
        engine::World& world = *game.world;
        confirm = world.FindComponent<UIPlayConfirm>();
        ASSERT_NE(confirm, nullptr);
        ASSERT_NE(game.Coins(), nullptr);
    }

    // Clicks the real Button component under the coins object, so the link from the button to the
    // confirmation window is exercised too; the other tests call the Tap methods of the window
    // directly. A failed ASSERT leaves only this helper, and the calling test goes on.
    void tapCoinsButton(const char* name) {
        engine::SceneObject* button = game.Coins()->Object().FindChild(name);
        ASSERT_NE(button, nullptr) << name;
        button->GetComponent<engine::Button>()->Click();
    }
    // Scripts the key for the frame about to run and then runs it, so the key has been handled
    // when this returns. The call also moves game time on by one frame.
    void backKey() {
        game.backend->Script().BackKey(game.world->UpcomingFrame());
        game.Frames(1);
    }
    // The coins after the charge has reached the counter.
    std::int32_t coinsNow() {
        // This advances the game by 1.2 seconds, so a call also lets one-second timers run out.
        // Keep it out of the middle of a timed sequence.
        game.Seconds(1.2f);
        return game.Coins()->CurrentCoins();
    }
    // Looked up again on each call, because the component exists only while the screen is open;
    // null means that it is closed.
    UIRemoveElementController* removeScreen() const {
        return game.world->FindComponent<UIRemoveElementController>();
    }

    GameSceneFixture game;
    // Found in the scene's world, not owned here: it is usable only as long as game keeps that
    // world.
    UIPlayConfirm* confirm = nullptr;
};

// The three cases share one scene and run in turn, so each must end back in Playing with the
// window down, or the status assertion at the top of the next round fails.
TEST_F(ItemsTest, ConfirmingAnItemChargesItsPriceAndDoesIt) {
    struct Case {
        const char* button;
        Item item;
        GameStatus statusAfter;
        const char* event;
    };
    for (const Case& c :
         {Case{"AddMovesButton", Item::AddMoves, GameStatus::Playing,
               R"(UsedItem_AddMoves {"count":1})"},
          Case{"HintButton", Item::Hint, GameStatus::Playing, R"(UsedItem_Hint {"count":1})"},
          Case{"RemoveButton", Item::Remove, GameStatus::ItemRemoveElement,
               R"(UsedItem_RemoveElement {"count":1})"}}) {
        SCOPED_TRACE(c.button);
        PlayerData& player = game.Player();
        ASSERT_EQ(player.GetGameStatus(), GameStatus::Playing);
        player.LevelControl().SetMovesCount(3);
        const std::int32_t coins = coinsNow();
        // Coins and price are read before the tap because a used item can cost more next time:
        // after one Remove the price is doubled.
        const std::int32_t price = game.Coins()->ItemPrice(c.item);

        tapCoinsButton(c.button);
        EXPECT_TRUE(confirm->IsWindowUp());
        EXPECT_TRUE(player.IsLockedBackKey());
        confirm->TapOk();
        EXPECT_FALSE(confirm->IsWindowUp());
        EXPECT_EQ(player.GetGameStatus(), c.statusAfter);
        EXPECT_EQ(coinsNow(), coins - price);
        EXPECT_EQ(game.Coins()->UsedItemsCount()[static_cast<std::size_t>(c.item)], 1);
        // The newest matching event is compared, so those left by earlier cases do not matter.
        // Each case expects a count of 1 because uses are counted per item.
        EXPECT_EQ(test::AnalyticsEventsNamed("UsedItem_").back(), c.event);

        switch (c.item) {
        case Item::AddMoves:
            // The count was set to 3 before the tap, so the item adds 2 moves.
            EXPECT_EQ(player.LevelControl().MovesCount(), 5);
            break;
        case Item::Hint:
            // The hint draws the best path and points at its first cell a second after, with
            // no trace.
            ASSERT_NE(player.GetAutoTraceController(), nullptr);
            EXPECT_FALSE(player.GetAutoTraceController()->SwipeList().empty());
            // Rows count from 1 here, so a value above 0 means that a cell has been chosen.
            EXPECT_GT(player.SelectableRow(), 0);
            game.Seconds(1.1f);
            EXPECT_EQ(player.GetNoSwipeStatus(), PlayerData::NoSwipeStatus::Showing);
            EXPECT_EQ(player.GetAutoPlay(), AutoPlay::Manual);
            break;
        case Item::Remove:
            EXPECT_NE(removeScreen(), nullptr);
            EXPECT_TRUE(game.Controller().IsRemoveElementScreenOpen());
            break;
        case Item::None:
            break;
        }
        // Remove is the one item that leaves a screen open and the game outside Playing; closing
        // it brings the game back to play.
        if (c.item == Item::Remove) {
            removeScreen()->TapCloseButton();
            game.Frames(2);
        }
        // The window went down through its button: the back key pauses again a second later.
        game.Seconds(1.1f);
        EXPECT_FALSE(player.IsLockedBackKey());
    }
}

TEST_F(ItemsTest, AnItemOutsidePlayOrBeyondTheCoinsIsNeitherDoneNorCharged) {
    PlayerData& player = game.Player();
    const std::int32_t moves = player.LevelControl().MovesCount();
    const std::int32_t coins = coinsNow();

    game.Controller().TapPauseButton();
    ASSERT_EQ(player.GetGameStatus(), GameStatus::Pause);
    confirm->TapAddMovesButton();
    confirm->TapOk();
    EXPECT_EQ(coinsNow(), coins);
    EXPECT_EQ(player.LevelControl().MovesCount(), moves);
    // Back in play, so that the second refusal can come only from the empty purse and not from the
    // status.
    game.BroadcastStatus(GameStatus::Playing);

    game.Coins()->SetCurrentCoins(0);
    confirm->TapHintButton();
    confirm->TapOk();
    EXPECT_EQ(game.Coins()->CurrentCoins(), 0);
    EXPECT_EQ(game.Coins()->UsedItemsCount()[static_cast<std::size_t>(Item::Hint)], 0);
    EXPECT_EQ(player.GetGameStatus(), GameStatus::Playing);
}

// The window is modal: a press on the board beside it lands on the dimmed backdrop, never on
// a piece; once the window is down the same press reaches the board again.
TEST_F(ItemsTest, WhileTheWindowIsUpTheBoardTakesNoPress) {
    const engine::Vec2 bottomLeftPiece{70.0f, 620.0f};
    auto pressOnInterface = [&] {
        const std::int64_t frame = game.world->UpcomingFrame();
        game.backend->Script().TouchDown(frame, bottomLeftPiece);
        game.Frames(1);
        const bool taken = engine::Canvas::TouchOnInterface(*game.world);
        game.backend->Script().TouchUp(frame + 1, bottomLeftPiece);
        game.Frames(2);
        return taken;
    };
    ASSERT_FALSE(pressOnInterface()) << "the press misses the piece even without the window";
    confirm->TapHintButton();
    EXPECT_TRUE(pressOnInterface());
    EXPECT_TRUE(confirm->IsWindowUp());
    confirm->TapCancel();
    EXPECT_FALSE(pressOnInterface());
}

TEST_F(ItemsTest, TheBackKeyCancelsTheWindowAndPausesAgainASecondLater) {
    PlayerData& player = game.Player();
    // Read before the window opens, since the wait inside coinsNow would otherwise outlast the
    // lock being timed below.
    const std::int32_t coins = coinsNow();
    confirm->TapAddMovesButton();
    backKey();
    EXPECT_FALSE(confirm->IsWindowUp());
    EXPECT_EQ(confirm->GetItemType(), UIPlayConfirm::ItemButton::None);
    EXPECT_EQ(player.GetGameStatus(), GameStatus::Playing) << "the cancelling key also paused";

    // The second press comes about 0.2 s after the cancel and is ignored; one more second brings
    // the total to just over 1.2 s, past the lock, so the third press pauses.
    game.Seconds(0.2f);
    backKey();
    EXPECT_EQ(player.GetGameStatus(), GameStatus::Playing) << "still locked within the second";
    game.Seconds(1.0f);
    backKey();
    EXPECT_EQ(player.GetGameStatus(), GameStatus::Pause);
    EXPECT_EQ(coinsNow(), coins);
}

// Backing out with the key gives the price back; the screen's own close keeps it, so the next
// remove costs double.
TEST_F(ItemsTest, ClosingTheRemoveScreenRefundsOnlyThroughTheBackKey) {
    struct Case {
        const char* name;
        bool backKey;
        bool refunded;
    };
    for (const Case& c : {Case{"back key", true, true}, Case{"close button", false, false}}) {
        SCOPED_TRACE(c.name);
        // With the count at zero both cases start from the same undoubled price.
        game.Coins()->SetUsedItemsCount(Item::Remove, 0);
        const std::int32_t firstPrice = game.Coins()->ItemPrice(Item::Remove);
        const std::int32_t coins = coinsNow();
        confirm->TapRemoveElementButton();
        confirm->TapOk();
        game.Frames(2);
        ASSERT_NE(removeScreen(), nullptr);
        EXPECT_EQ(game.Player().ElementsSizeSelected(), PlayerData::ElementSizeItemRemoveElement);

        if (c.backKey) {
            backKey();
        } else {
            removeScreen()->TapCloseButton();
            removeScreen()->TapCloseButton(); // a second tap changes nothing
        }
        game.Frames(3);
        EXPECT_EQ(game.Player().GetGameStatus(), GameStatus::Playing);
        EXPECT_EQ(removeScreen(), nullptr) << "the screen is gone";
        // A refund takes back the use as well as the coins, so the price stays at its first value.
        // With the close button the use still counts and the coins stay spent.
        EXPECT_EQ(coinsNow(), c.refunded ? coins : coins - firstPrice);
        EXPECT_EQ(game.Coins()->ItemPrice(Item::Remove), c.refunded ? firstPrice : 2 * firstPrice);
        game.Seconds(1.1f);
    }
}

TEST_F(ItemsTest, RemovingAPieceCreditsItsGoalWithoutUsingAMove) {
    PlayerData& player = game.Player();
    const std::int32_t moves = player.LevelControl().MovesCount();
    const std::int32_t score = player.CurrentScore();
    confirm->TapRemoveElementButton();
    confirm->TapOk();
    game.Frames(1);
    ASSERT_EQ(player.GetGameStatus(), GameStatus::ItemRemoveElement);

    // Taken by value before the touch, so it keeps the type of the piece being removed whatever
    // the refill puts in that slot. The array counts from 0, while BeginTouchScreen takes row and
    // column from 1.
    const ElementData cell = player.Matrix().Element[2][3]; // row 3, column 4
    ASSERT_NE(cell.ElementType, 0);
    const auto color = ColorInfo::GetColorType(cell.ElementType);
    const std::int32_t missing = player.LevelControl().PullSliderValueEachLevel(color);
    ASSERT_TRUE(player.BeginTouchScreen(3, 4, cell.ElementType));
    player.EndTouchScreenForItemRemoveElement();
    game.BroadcastStatus(GameStatus::Playing);
    game.Seconds(0.6f);

    EXPECT_EQ(player.LevelControl().MovesCount(), moves);
    EXPECT_GT(player.CurrentScore(), score);
    // With 5 still missing the value must fall to 4 or less. If the goal was already met, missing
    // is 0 and cannot fall; the bound of 1 then lets 0 pass.
    EXPECT_LT(player.LevelControl().PullSliderValueEachLevel(color), std::max(missing, 1));
    EXPECT_FALSE(game.Controller().IsRemoveElementScreenOpen());
    EXPECT_NE(player.Matrix().Element[2][3].ElementType, 0) << "the board is refilled";
}

TEST_F(ItemsTest, AHintOnABoardWithoutAPathStillReturnsToPlay) {
    PlayerData& player = game.Player();
    // Each 2 x 2 block holds four colours, so no piece touches one of its own kind.
    for (int r = 0; r < RowMax; ++r) {
        for (int c = 0; c < ColMax; ++c) {
            // Even rows read 1 2 1 2 and odd rows 3 4 3 4. A step sideways changes the column
            // term, a step up or down the row term and a diagonal step both, so neighbours always
            // differ.
            player.Matrix().Element[r][c].ElementType = (r % 2) * 2 + (c % 2) + 1;
        }
    }
    confirm->TapHintButton();
    confirm->TapOk();
    EXPECT_EQ(player.GetGameStatus(), GameStatus::Playing);
    EXPECT_EQ(player.GetAutoPlay(), AutoPlay::Manual);
    // The controller exists even when no path was found; the empty list is what tells the two
    // outcomes apart.
    ASSERT_NE(player.GetAutoTraceController(), nullptr);
    EXPECT_TRUE(player.GetAutoTraceController()->SwipeList().empty()) << "a line was drawn";
}

} // namespace
} // namespace zt
