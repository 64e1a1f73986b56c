// The best shot after the game: the board shows the moment before the best path with that path
// drawn, under its card, and closing it puts the board of the game over back, as often as the
// player likes. Also the card's texts, and when the view is not offered at all.

#include "autotrace/AutoTraceController.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "play/TimeBarController.h"
#include "presentation/CircleSliderController.h"
#include "presentation/CountDownController.h"
#include "screens/GameOverStage.h"
#include "screens/UIBestBadge.h"
#include "screens/UIBestShot.h"
#include "services/Lang.h"

namespace zt::test {
namespace {

// What the board shows, cell by cell: the record and the piece its view shows.
std::vector<std::array<std::int32_t, 4>> shownBoard(PlayerData& player) {
    std::vector<std::array<std::int32_t, 4>> cells;
    for (const auto& row : player.Matrix().Element) {
        for (const ElementData& cell : row) {
            ElementObjectReference view;
            // Stays -1 when the pool has no used view for the cell or the view has no controller,
            // so a missing view shows up as a difference in the comparison.
            std::int32_t shownType = -1;
            if (player.ElementPool().FindUsedElementObjectReference(view, cell.InstanceId) &&
                view.ControllerRef != nullptr) {
                // Read from the view and not from the record, so a view that still shows an older
                // piece is noticed even when the record is right.
                shownType = view.ControllerRef->Element.ElementType;
            }
            cells.push_back({cell.ElementType, cell.Points, cell.Selected, shownType});
        }
    }
    return cells;
}

// Builds the same four values per cell, in the same row and cell order as shownBoard, so that the
// two lists can be compared with a plain ==.
std::vector<std::array<std::int32_t, 4>> snapshotBoard(const MatrixData& matrix) {
    std::vector<std::array<std::int32_t, 4>> cells;
    for (const auto& row : matrix.SnapShotElement) {
        for (const ElementData& cell : row) {
            // The snapshot was taken with the path marked; the view shows each piece.
            cells.push_back({cell.ElementType, cell.Points, cell.Selected, cell.ElementType});
        }
    }
    return cells;
}

// Counts the pool entries marked as used. A view left behind by opening or closing raises the
// count above one per cell, which comparing the cells alone would not reveal.
int usedViews(PlayerData& player) {
    int used = 0;
    for (const ElementObject& entry : player.ElementPool().ListElementObject()) {
        used += entry.IsUsed ? 1 : 0;
    }
    return used;
}

// The goal rings on show (the moves modes have four).
int slidersShown(GameStage& stage) {
    // Counts only direct children of the canvas that carry the controller and are switched on
    // themselves; the canvas has to be in the scene.
    int shown = 0;
    engine::SceneObject* canvas = stage.world.FindWithTag("CircleSliderCanvas");
    for (engine::SceneObject* child : canvas->Children()) {
        shown += child->GetComponent<CircleSliderController>() != nullptr && child->ActiveSelf();
    }
    return shown;
}

// Each test starts on the game-over screen of a finished moves game, with the board it ended on
// kept in finalBoard as the state that closing the view must bring back.
class BestShot : public ::testing::Test {
protected:
    void SetUp() override {
        screen = game.endGame();
        ASSERT_NE(screen, nullptr);
        game.stage.Step(40); // the sequence has settled
        finalBoard = shownBoard(player());
    }
    PlayerData& player() { return *game.stage.Player(); }
    AutoTraceController& tracer() { return *player().GetAutoTraceController(); }
    engine::SceneObject* bestShotButton() {
        return game.stage.world.FindWithTag("GameOver_BestShot");
    }
    // Works only while the view is open, because BestShotView() is null once it has closed.
    std::string cardText(const char* part) {
        return LabelText(screen->BestShotView()->FindChild(part));
    }

    GameOverStage game;
    UIGameOverController* screen = nullptr;
    std::vector<std::array<std::int32_t, 4>> finalBoard;
};

TEST_F(BestShot, OpeningClosingAndOpeningAgainShowsTheSameSnapshotAndPutsTheBoardBack) {
    ASSERT_NE(bestShotButton(), nullptr);
    engine::Camera* camera = engine::Camera::Main(game.stage.world);
    const std::vector<std::array<std::int32_t, 4>> snapshot = snapshotBoard(player().Matrix());
    ASSERT_NE(snapshot, finalBoard);
    EXPECT_EQ(slidersShown(game.stage), ColorInfo::ColorCount);

    std::vector<std::array<std::int32_t, 4>> firstShown;
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        screen->TapBestShotButton();
        game.stage.Step();
        ASSERT_TRUE(screen->IsBestShotShown());
        ASSERT_NE(screen->BestShotView(), nullptr);
        EXPECT_EQ(shownBoard(player()), snapshot);
        EXPECT_EQ(usedViews(player()), RowMax * ColMax);
        // The best path, traced and drawn through its three cells.
        ASSERT_EQ(player().GetTracedList().size(), RedPath.size());
        for (std::size_t i = 0; i < RedPath.size(); ++i) {
            EXPECT_EQ(player().GetTracedList()[i]->Row, RedPath[i].first);
            EXPECT_EQ(player().GetTracedList()[i]->Col, RedPath[i].second);
        }
        EXPECT_EQ(tracer().LinePositionsList().size(), RedPath.size());
        EXPECT_EQ(slidersShown(game.stage), 0);
        EXPECT_FALSE(camera->BlurOn());
        EXPECT_FALSE(game.stage.world.FindWithTag("PanelGameOverFame"));
        EXPECT_FALSE(screen->Badge()->Object().ActiveSelf());
        EXPECT_EQ(cardText("PathCaption"), "Path points");
        EXPECT_EQ(cardText("PathScore"), "6");
        EXPECT_EQ(cardText("PlayMode"), "Moves (easy)"); // the way of playing, once
        EXPECT_EQ(cardText("PlayType"), "");
        EXPECT_EQ(cardText("TotalScore"), "Score: 6");
        if (opening == 0) {
            firstShown = shownBoard(player());
        } else {
            EXPECT_EQ(shownBoard(player()), firstShown);
        }
        // The tap lock holds the button for a second; the card's own close button closes it.
        game.stage.Step(FramesFor(1.0f));
        FindPart(*screen->BestShotView(), "Close", "test")->GetComponent<engine::Button>()->Click();
        game.stage.Step();
        EXPECT_FALSE(screen->IsBestShotShown());
        EXPECT_EQ(screen->BestShotView(), nullptr);
        EXPECT_EQ(shownBoard(player()), finalBoard);
        EXPECT_TRUE(player().GetTracedList().empty());
        EXPECT_TRUE(tracer().LinePositionsList().empty());
        EXPECT_EQ(slidersShown(game.stage), ColorInfo::ColorCount);
        EXPECT_TRUE(camera->BlurOn());
        EXPECT_NE(game.stage.world.FindWithTag("PanelGameOverFame"), nullptr);
        EXPECT_TRUE(screen->Badge()->Object().ActiveSelf());
    }
}

// The same key has two meanings here: with the view open it closes only the view, and without it
// the key leaves the screen. The Menu check between the presses shows that the first one was not
// used twice.
TEST_F(BestShot, TheBackKeyClosesTheViewAndASecondPressLeavesForTheMenu) {
    screen->TapBestShotButton();
    game.stage.Step();
    ASSERT_TRUE(screen->IsBestShotShown());
    game.stage.PressBackKey();
    game.stage.Step();
    EXPECT_FALSE(screen->IsBestShotShown());
    EXPECT_EQ(shownBoard(player()), finalBoard);
    EXPECT_FALSE(screen->IsTapped(UIGameOverController::ButtonType::Menu));
    game.stage.PressBackKey();
    game.stage.Step();
    EXPECT_TRUE(screen->IsTapped(UIGameOverController::ButtonType::Menu));
}

TEST(BestShotText, ThePathsPointsAreCaptionedWithWhatTheyAreOrTheirCombo) {
    Lang::ResetInstance();
    Lang::SetResourceFolder(ZT_TEST_ASSETS_DIR);
    Lang::Instance().LangId(static_cast<std::int32_t>(Lang::LangType::En));
    struct Case {
        std::int32_t combo;
        const char* text;
    };
    for (const Case c :
         {Case{0, "Path points"}, Case{1, "Combo"}, Case{2, "Combo 2"}, Case{5, "Combo 5"}}) {
        SCOPED_TRACE(c.combo);
        EXPECT_EQ(BestShotCaption(c.combo), c.text);
    }
    Lang::ResetInstance();
}

// A time-mode game: without any resolved path there is no best shot to offer; with one, the
// time bar stays hidden once the view has closed.
TEST(BestShotTime, ABestPathIsNeededAndTheTimeBarStaysHiddenAfterTheView) {
    for (const bool tracePath : {false, true}) {
        SCOPED_TRACE(tracePath);
        GameStage stage{PlayType::Easy, PlayMode::TimeMode};
        stage.Open();
        // The board is replaced only once play has begun and the count-down is gone. StepUntil
        // gives a value above 0 when its condition was met, so the assertion also catches a game
        // that never starts.
        ASSERT_GT(stage.StepUntil([&] {
            return stage.Player()->GetGameStatus() == GameStatus::Playing &&
                   stage.world.FindComponent<CountDownController>() == nullptr;
        }),
                  0);
        stage.SetBoard(RedPathBoard);
        if (tracePath) {
            // The drag alone is not enough: the refill delay has to pass so that the path is
            // resolved before the time runs out.
            stage.Drag(RedPath);
            stage.Step(FramesFor(PlayerData::RefillDelay));
        }
        // Starts the time bar afresh so that the game ends by itself soon; the screen has to
        // appear within the next 200 frames.
        stage.Player()->GetTimeBarController()->Initialize(0.5f, 60);
        ASSERT_GT(
            stage.StepUntil([&] { return stage.world.FindComponent<UIGameOverController>(); }, 200),
            0);
        UIGameOverController* screen = stage.world.FindComponent<UIGameOverController>();
        // The wait stops in the frame in which the screen appears, so it gets one more frame to
        // run before its button is looked for.
        stage.Step();
        engine::SceneObject* button = stage.world.FindWithTag("GameOver_BestShot");
        EXPECT_EQ(button != nullptr, tracePath);
        if (!tracePath) {
            // Calls the handler directly although there is no button, to show that the screen
            // itself refuses to open the view without a best path.
            screen->TapBestShotButton();
            EXPECT_FALSE(screen->IsBestShotShown());
            continue;
        }
        engine::SceneObject* bar = &stage.Player()->GetTimeBarController()->Object();
        EXPECT_TRUE(bar->ActiveSelf());
        screen->TapBestShotButton();
        stage.Step();
        EXPECT_FALSE(bar->ActiveSelf());
        EXPECT_FALSE(screen->BestShotView()->FindChild("Clock") == nullptr);
        EXPECT_TRUE(screen->BestShotView()->FindChild("Clock")->ActiveSelf());
        screen->CloseUIBestShot();
        stage.Step();
        // Unlike the goal rings of a moves game, which return on closing, the bar was visible
        // before the view and must not come back after it.
        EXPECT_FALSE(bar->ActiveSelf());
    }
}

} // namespace
} // namespace zt::test
