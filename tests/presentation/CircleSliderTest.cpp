#include "engine/render/Image.h"
#include "presentation/CircleSliderController.h"
#include "presentation/ColorTable.h"
#include "presentation/SceneParts.h"
#include "presentation/Stage.h"

#include <cmath>
#include <gtest/gtest.h>

namespace zt {
namespace {

using test::Stage;

class CircleSlider : public ::testing::Test {
protected:
    // The colour table is added before the slider is made, so it is already in the world when the
    // slider first looks for its colours.
    CircleSlider() {
        colors = &stage.world.CreateObject("ColorManager").AddComponent<ColorTable>();
        object = stage.Make("Themes/0/UI/CircleSlider", stage.canvas);
        slider = object->GetComponent<CircleSliderController>();
    }

    std::string text() const { return LabelText(object->FindChild("Text")); }
    float fill() const { return ImageFill(object->FindChild("Slider")); }

    // Steps until the count-down has started and finished; returns the seconds it counted.
    float countedSeconds() {
        // Waiting for Updating first keeps the one-second hold out of the result; only the frames
        // from there to Ready are counted.
        stage.FramesUntil(
            [&] { return slider->Status() == CircleSliderController::UpdateStatus::Updating; });
        const int frames = stage.FramesUntil(
            [&] { return slider->Status() == CircleSliderController::UpdateStatus::Ready; });
        // The result is a whole number of frames, which is why callers compare it with a tolerance
        // of one frame.
        return static_cast<float>(frames) * Stage::kFrame;
    }

    Stage stage;
    ColorTable* colors = nullptr;
    engine::SceneObject* object = nullptr;
    CircleSliderController* slider = nullptr;
};

TEST_F(CircleSlider, HalfTheGoalWaitsOneSecondThenCountsDownForHalfASecond) {
    slider->Initialize(200, 200, 0);
    ASSERT_EQ(text(), "200");
    // The count lasts the credited share of the goal in seconds: 100 of 200 gives 0.5.
    const float seconds = slider->SendPoints(100);
    EXPECT_FLOAT_EQ(seconds, 0.5f);

    // At 0.04 seconds a frame this is 24 frames, one short of the full second of waiting.
    stage.Seconds(0.96f);
    EXPECT_EQ(text(), "200") << "nothing moves during the first second";
    const float counted = countedSeconds();
    EXPECT_NEAR(counted, seconds, Stage::kFrame);
    EXPECT_EQ(text(), "100");
    EXPECT_FLOAT_EQ(fill(), 0.5f);
    EXPECT_TRUE(stage.Draw().DrewText("100"));
}

TEST_F(CircleSlider, ReturnedSecondsAndEndValues) {
    const struct {
        const char* name;
        int credited;
        int points;
        float seconds;
        const char* shownAfter;
    } cases[] = {
        {"more than missing stops at zero", 150, 120, 0.25f, "0"},
        {"zero points", 50, 0, 0.1f, "150"},
        {"goal already passed", 230, 40, 0.1f, "0"},
        {"a tenth of the goal", 0, 20, 0.1f, "180"},
    };
    for (const auto& c : cases) {
        slider->Initialize(200, 200, 1);
        // Earlier points are counted down to the end first, so the measured count starts from a
        // display at rest. The 230 case leaves the goal already passed.
        if (c.credited > 0) {
            slider->SendPoints(c.credited);
            countedSeconds();
        }
        const float seconds = slider->SendPoints(c.points);
        EXPECT_FLOAT_EQ(seconds, c.seconds) << c.name;
        EXPECT_NEAR(countedSeconds(), seconds, Stage::kFrame) << c.name;
        EXPECT_EQ(text(), c.shownAfter) << c.name;
    }
}

TEST_F(CircleSlider, TwoQuickPathsNeverCountBackUp) {
    slider->Initialize(300, 300, 2);
    slider->SendPoints(150);
    stage.Seconds(1.2f); // the first count-down is under way
    slider->SendPoints(60);
    // Each frame is compared with the one before, so even a brief jump upwards would fail, not
    // just a wrong end value.
    float last = slider->DisplayValue();
    for (int i = 0; i < 100; ++i) {
        stage.Frame();
        EXPECT_LE(slider->DisplayValue(), last);
        last = slider->DisplayValue();
    }
    // Both paths are credited in full: 300 - 150 - 60 = 90.
    EXPECT_EQ(text(), "90");
}

TEST_F(CircleSlider, ANewLevelShowsTheWholeGoalAndDropsAWaitingCount) {
    slider->Initialize(200, 200, 0);
    slider->SendPoints(80);
    // Half a second is still inside the wait, so the 80 points are pending when the new goal
    // arrives.
    stage.Seconds(0.5f);
    slider->SetGoalValue(400);
    EXPECT_EQ(text(), "400");
    EXPECT_FLOAT_EQ(fill(), 1.0f);
    // Two seconds outlast the rest of the old wait and the 80 / 200 = 0.4 second count that would
    // have followed.
    stage.Seconds(2.0f);
    EXPECT_EQ(text(), "400") << "the old level's path does not count on the new goal";
}

// A met goal shows a tick in place of its "0": popping up with a burst when the count-down gets
// there, at rest when the game is restored with the goal met; one point short keeps the number.
TEST_F(CircleSlider, AMetGoalTradesItsNumberForATick) {
    engine::SceneObject* textPart = object->FindChild("Text");
    engine::SceneObject* burst = object->FindChild("Done/Burst");
    engine::SceneObject* mark = object->FindChild("Done/Mark");
    ASSERT_TRUE(burst != nullptr && mark != nullptr);
    auto burstAlpha = [&] { return ImageColor(burst).a; };

    slider->Initialize(200, 200, 1);
    slider->SetColor({1, 1, 1, 1}, {0, 0.5f, 1, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}, 1);
    slider->SendPoints(199);
    countedSeconds();
    EXPECT_FALSE(slider->ShowsFinished()) << "one point short";
    EXPECT_TRUE(textPart->ActiveSelf());

    slider->SendPoints(1);
    stage.FramesUntil([&] { return slider->ShowsFinished(); });
    EXPECT_FALSE(textPart->ActiveSelf()) << "the bare 0 stays hidden";
    EXPECT_EQ(ImageColor(object->FindChild("Done/Mark/Disc")), (engine::Color{0, 0.5f, 1, 1}));
    EXPECT_GT(burstAlpha(), 0.5f) << "the goal was met in front of the player";
    EXPECT_LT(mark->LocalScale().x, 1.0f) << "the tick pops up";
    stage.Seconds(1.0f);
    EXPECT_FLOAT_EQ(burstAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(mark->LocalScale().x, 1.0f);

    slider->SetGoalValue(300);
    EXPECT_FALSE(slider->ShowsFinished());
    EXPECT_TRUE(textPart->ActiveSelf());
    EXPECT_EQ(text(), "300");

    slider->Initialize(0, 200, 1); // a restored game whose goal was already met
    EXPECT_TRUE(slider->ShowsFinished());
    EXPECT_FLOAT_EQ(burstAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(mark->LocalScale().x, 1.0f);
}

TEST_F(CircleSlider, PlacementColoursAndSign) {
    slider->Initialize(10, 10, 3);
    stage.Frame(); // first run: placed for its colour
    EXPECT_EQ(object->LocalPosition(), (engine::Vec3{-150.0f, 4.0f, 0.0f}));

    slider->SetColor({1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, 3);
    EXPECT_EQ(LabelColor(object->FindChild("Text")), (engine::Color{1, 0, 0, 1}));
    // The background takes the third colour but sets its own alpha: 0.3 is expected although 1 was
    // passed.
    EXPECT_EQ(ImageColor(object->FindChild("Background")), (engine::Color{0, 0, 1, 0.3f}));
    auto* sign = object->FindChild("Sign");
    EXPECT_EQ(sign->GetComponent<engine::Image>()->sprite,
              colors->GetSignSliderSprite(ColorInfo::ColorType::Green));
    // Setting the colours gives the sign its sprite without showing it; SetSign alone makes it
    // visible.
    EXPECT_FALSE(sign->ActiveSelf());
    slider->SetSign(true);
    EXPECT_TRUE(sign->ActiveSelf());
    EXPECT_TRUE(slider->ShowSign());
}

} // namespace
} // namespace zt
