#include "presentation/LevelBarController.h"
#include "presentation/SceneParts.h"
#include "presentation/Stage.h"
#include "presentation/UILevelController.h"
#include "presentation/UIMovesController.h"
#include "presentation/UIPathScoreController.h"
#include "presentation/UIPlay.h"
#include "presentation/UIScoreController.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using test::Stage;

// The play interface of a way of playing, with its displays found the way the game finds them.
class PlayInterface : public ::testing::Test {
protected:
    // Runs one frame after making the interface, so the displays have had their first update
    // before a test sends them values.
    void make(const char* path) {
        ui = stage.Make(path, stage.canvas);
        stage.Frame();
    }
    // A missing tag is reported with EXPECT and gives null, since the fatal ASSERT form cannot be
    // used in a function that returns a value.
    template <typename T> T* tagged(const char* tag) {
        auto* object = stage.world.FindWithTag(tag);
        EXPECT_NE(object, nullptr) << tag;
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
    std::string textOf(const char* tag) { return LabelText(stage.world.FindWithTag(tag)); }
    // The number a label shows, digit groups removed.
    long numberOf(const char* tag) {
        std::string digits;
        for (char ch : textOf(tag)) {
            if (ch != ',') {
                digits += ch;
            }
        }
        return std::stol(digits);
    }

    Stage stage;
    engine::SceneObject* ui = nullptr;
};

TEST_F(PlayInterface, ScoreCountsUpOverASecondAndKeepsTheFinalValue) {
    make("Themes/0/UI/UIPlay");
    auto* score = tagged<UIScoreController>("UIScore");
    EXPECT_EQ(textOf("UIScore"), "0");
    score->AddScore(1000);
    // The score itself changes at once; only the label takes a second to catch up.
    EXPECT_EQ(score->GetScore(), 1000);
    stage.Seconds(0.48f);
    // 0.48 of the second has passed, so the label stands near 0.48 * 1000 = 480.
    EXPECT_NEAR(numberOf("UIScore"), 480, 1);
    // A second addition within the second restarts from the score before it: the label jumps
    // from about 480 to 1000 and counts on from there.
    score->AddScore(500);
    stage.Frame();
    // One frame is 0.04 of the second, and 0.04 * 500 = 20 on top of 1000.
    EXPECT_NEAR(numberOf("UIScore"), 1020, 1);
    EXPECT_EQ(score->GetScore(), 1500);
    stage.Seconds(1.0f);
    EXPECT_EQ(textOf("UIScore"), "1,500");
    EXPECT_FALSE(score->IsCounting());
}

TEST_F(PlayInterface, MovesShowAtOnceAndTheItemsMovesAfterTheirFlight) {
    make("Themes/0/UI/UIPlay");
    auto* moves = tagged<UIMovesController>("UIMoves");
    moves->Initialize(12, 20);
    EXPECT_EQ(textOf("UIMoves"), "12");
    moves->SendValue(1);
    EXPECT_EQ(textOf("UIMoves"), "11");
    // Only 11 moves are left, so the number of moves used stops at 12.
    moves->SendValue(50);
    EXPECT_EQ(textOf("UIMoves"), "0") << "never more moves used than the level has";

    moves->ItemAddMovesValue(2);
    // The added moves must appear between 1.4 and 1.6 seconds after the call.
    stage.Seconds(1.4f);
    EXPECT_EQ(textOf("UIMoves"), "0");
    stage.Seconds(0.2f);
    // Exactly 2 also shows that the surplus of the 50 was dropped: had it been kept, 12 - 51 + 2
    // would still be below zero.
    EXPECT_EQ(textOf("UIMoves"), "2");
    // A further second shows that the two moves are added once and not again.
    stage.Seconds(1.0f);
    EXPECT_EQ(textOf("UIMoves"), "2");
    moves->SendValue(1);
    EXPECT_EQ(textOf("UIMoves"), "1");
}

TEST_F(PlayInterface, LevelLabelShowsOnTheNextFrame) {
    make("Themes/0/UI/UIPlay");
    auto* level = tagged<UILevelController>("UILevel");
    // The new value waits for the next update, so the label still reads 1 right after the call.
    level->SetGoalValue(7);
    EXPECT_EQ(textOf("UILevel"), "1");
    stage.Frame();
    EXPECT_EQ(textOf("UILevel"), "7");
}

TEST_F(PlayInterface, PathScoreTextFadeAndTutorialSwitch) {
    make("Themes/0/UI/UIPlay");
    auto* path = tagged<UIPathScoreController>("UIPathScore");
    path->SetPathScoreColor(1);
    // A combo above zero puts its own line over the score. With 0, as further down, the label
    // holds the score alone.
    path->SetPathScore(1250, 2, "Combo");
    EXPECT_EQ(textOf("UIPathScore"), "Combo 2\n1,250");

    struct Case {
        bool isCancel;
        float delay;
    };
    // A cancelled path starts to fade after 0.3 seconds, a finished one after 1 second.
    for (const Case c : {Case{true, 0.3f}, Case{false, 1.0f}}) {
        path->SetPathScore(30, 0, "Combo");
        path->ClearPathScore(c.isCancel);
        // Stops one frame before the fade is due; the two frames after it then cross that moment.
        stage.Seconds(c.delay - 0.04f);
        EXPECT_FALSE(path->IsFading()) << c.delay;
        stage.Seconds(0.08f);
        EXPECT_TRUE(path->IsFading()) << c.delay;
        EXPECT_LT(path->CurrentLabelColor().a, 1.0f);
        stage.Seconds(0.5f);
        EXPECT_EQ(textOf("UIPathScore"), "") << "the fade takes half a second";
        EXPECT_FALSE(path->IsFading());
    }

    // The next path's score is not faded by the clear the previous path asked for.
    path->SetPathScore(10, 0, "Combo");
    path->ClearPathScore(false);
    // The clear is still pending here, 0.4 seconds before its fade would begin.
    stage.Seconds(0.6f);
    path->SetPathScoreColor(0);
    path->SetPathScore(20, 0, "Combo");
    // Runs well past the time of the old clear, so a fade that was not dropped would have emptied
    // the label.
    stage.Seconds(1.5f);
    EXPECT_EQ(textOf("UIPathScore"), "20");
    EXPECT_FLOAT_EQ(path->CurrentLabelColor().a, 1.0f);

    // While display is off, new scores are ignored and the label keeps its last text instead of
    // being cleared.
    path->CanDisplay(false);
    path->SetPathScore(999, 0, "Combo");
    EXPECT_EQ(textOf("UIPathScore"), "20");
}

TEST_F(PlayInterface, LevelBarFullThenCountsDownToTheCarriedRest) {
    make("Themes/0/UI/UIPlay_Time");
    auto* bar = ui->FindChild("Top/LevelBar")->GetComponent<LevelBarController>();
    ASSERT_NE(bar, nullptr);
    auto text = [&] { return LabelText(ui->FindChild("Top/LevelBar/Text")); };
    bar->Initialize(300, 300);
    bar->SendPoints(150);
    stage.Seconds(0.96f);
    EXPECT_EQ(text(), "300");
    // Together with the 0.96 seconds before, this is 2.04: one second of waiting, one of counting
    // and a frame to spare.
    stage.Seconds(1.08f);
    EXPECT_EQ(text(), "150") << "a path counts down over one second after the wait";

    // A new level first shows its whole goal, 500, and only then counts down to the 420 left after
    // points carried over.
    bar->SetGoalLevelValue(500, 420);
    EXPECT_EQ(text(), "500");
    EXPECT_FLOAT_EQ(ImageFill(ui->FindChild("Top/LevelBar/Bar")), 1.0f);
    stage.Seconds(0.96f);
    EXPECT_EQ(text(), "500");
    stage.Seconds(1.08f);
    EXPECT_EQ(text(), "420");
    // The fill follows the number: 420 of 500 is 0.84.
    EXPECT_FLOAT_EQ(ImageFill(ui->FindChild("Top/LevelBar/Bar")), 420.0f / 500.0f);
}

TEST_F(PlayInterface, BarsAndLinesArePlacedForTheLayoutHeight) {
    const struct {
        const char* path;
        int screenHeight;
        float pathScoreY;
    } cases[] = {
        {"Themes/0/UI/UIPlay", 568, 284 - 106},
        {"Themes/0/UI/UIPlay_Time", 568, 284 - 108},
    };
    for (const auto& c : cases) {
        PositionInfo::SetScreenSize(320, c.screenHeight);
        const float h = static_cast<float>(PositionInfo::GetScreenHeight());
        auto* made = stage.Make(c.path, stage.canvas);
        stage.Frame();
        EXPECT_FLOAT_EQ(made->FindChild("Top")->LocalPosition().y, h / 2 - 58) << c.path;
        EXPECT_FLOAT_EQ(made->FindChild("Bottom")->LocalPosition().y, 28 - h / 2) << c.path;
        EXPECT_FLOAT_EQ(made->FindChild("TutorialMessage")->LocalPosition().y, h / 2 - 208);
        EXPECT_NEAR(made->FindChild("PathScore")->LocalPosition().y, c.pathScoreY, 0.5f);
        made->Destroy();
        stage.Frame();
    }
}

// A tall screen keeps the bars at its edges and moves the lines with the board, which takes
// part of the extra height: the path score stays as far above the goal rings as on the base
// layout, and the tutorial message as far above the path score.
TEST_F(PlayInterface, OnATallScreenTheLinesFollowTheBoard) {
    auto ringsTop = [] {
        const ScreenLayout layout = PositionInfo::Layout();
        const float perWorld = layout.boardPixelsPerUnit / layout.unitPixels;
        return (2.66f - layout.camera.y) * perWorld;
    };
    PositionInfo::SetScreenSize(320, 568);
    const float baseRingsTop = ringsTop();
    PositionInfo::SetScreenSize(320, 693);
    const float h = static_cast<float>(PositionInfo::GetScreenHeight());
    auto* made = stage.Make("Themes/0/UI/UIPlay", stage.canvas);
    stage.Frame();
    EXPECT_FLOAT_EQ(made->FindChild("Top")->LocalPosition().y, h / 2 - 58);
    EXPECT_FLOAT_EQ(made->FindChild("Bottom")->LocalPosition().y, 28 - h / 2);
    const float pathScore = made->FindChild("PathScore")->LocalPosition().y;
    EXPECT_NEAR(pathScore - ringsTop(), 178.0f - baseRingsTop, 0.5f);
    EXPECT_NEAR(made->FindChild("TutorialMessage")->LocalPosition().y, pathScore - 102.0f, 0.5f);
    EXPECT_LT(pathScore, h / 2 - 81 - 22); // under the top bar
}

} // namespace
} // namespace zt
