// The tutorial's guidance on screen, sampled frame by frame at 25 frames a second: the pulsing
// tap-here marker, the self-drawing rectangle, the line arrow's flight and the message's slide
// and fade. The tables list, for a frame counted from the call, what that frame leaves behind.

#include "autotrace/TutorialLineArrowController.h"
#include "autotrace/TutorialManager.h"
#include "autotrace/UITapHere.h"
#include "autotrace/UITutorialLineRect.h"
#include "autotrace/UITutorialMessageController.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "presentation/PositionInfo.h"
#include "presentation/SceneParts.h"
#include "presentation/Stage.h"

#include <gtest/gtest.h>

namespace zt::test {
namespace {

TEST(TapHere, APulseGrowsAndFadesInTwoThirdsOfASecondThenRestsHalfASecond) {
    Stage stage;
    engine::SceneObject* marker = stage.Make("Themes/0/TapHere");
    ASSERT_NE(marker, nullptr);
    auto* tap = marker->GetComponent<UITapHere>();
    ASSERT_NE(tap, nullptr);
    marker->SetActive(true); // showing the marker is the caller's
    tap->StartPlay({1.0f, 2.0f, -0.5f});
    EXPECT_EQ(marker->LocalPosition(), (engine::Vec3{1.0f, 2.0f, -0.5f}));
    EXPECT_FLOAT_EQ(tap->EffectObject()->LocalScale().x, 0.0f);

    struct Sample {
        int frame;
        bool animating;
        float ringScale; // -1: not checked
        float fingerScale;
    };
    // Each frame adds 1.5 × 0.04 = 0.06 to the pulse; it completes in frame 17, and the rest of
    // half a second (13 frames) switches it on again at the end of frame 30.
    const Sample samples[] = {
        {1, true, 0.05f + 0.45f * 0.06f, 0.1f - 0.03f * 0.06f},
        {8, true, 0.05f + 0.45f * 0.48f, 0.1f - 0.03f * 0.48f},
        {16, true, 0.05f + 0.45f * 0.96f, 0.1f - 0.03f * 0.96f},
        {17, false, 0.0f, 0.07f},
        {29, false, 0.0f, 0.07f},
        {30, true, 0.0f, 0.07f},
        {31, true, 0.05f + 0.45f * 0.06f, 0.1f - 0.03f * 0.06f},
    };
    int frame = 0;
    for (const Sample& s : samples) {
        stage.Frames(s.frame - frame);
        frame = s.frame;
        SCOPED_TRACE(s.frame);
        EXPECT_EQ(tap->IsAnimating(), s.animating);
        EXPECT_NEAR(tap->EffectObject()->LocalScale().x, s.ringScale, 1e-4f);
        EXPECT_NEAR(tap->EffectObject()->LocalScale().z, s.ringScale, 1e-4f);
        EXPECT_NEAR(tap->FingerObject()->LocalScale().x, s.fingerScale, 1e-4f);
    }
    // The ring fades with the pulse, on the theme's colour.
    stage.Frames(7); // frame 38: 8 frames into the second pulse
    const engine::Color ring = ImageColor(tap->EffectObject());
    EXPECT_NEAR(ring.a, 1.0f - 0.48f, 1e-4f);
    EXPECT_FLOAT_EQ(ring.r, tap->EffectColor().r);
}

TEST(TapHere, EachStartFormPlacesTheMarkerAndKeepsOrHidesTheFinger) {
    Stage stage;
    auto* tap = stage.Make("Themes/1/TapHere")->GetComponent<UITapHere>();
    ASSERT_NE(tap, nullptr);
    tap->Object().SetActive(true);
    engine::SceneObject* finger = tap->FingerObject();
    tap->StartPlayWithoutFinger({0.5f, 0.5f, -1.0f});
    EXPECT_FALSE(finger->ActiveSelf());
    tap->StartPlay({0.2f, 0.3f, -1.0f});
    EXPECT_FALSE(finger->ActiveSelf()) << "StartPlay keeps the finger as it was";
    EXPECT_FLOAT_EQ(finger->LocalScale().x, UITapHere::startFingerSize);

    stage.Frames(5);
    const float pressed = finger->LocalScale().x;
    tap->StartPlayWithoutFingerWhenNoFoundSwipe({1.5f, -2.0f, -3.0f});
    EXPECT_EQ(tap->Object().LocalPosition(), (engine::Vec3{1.5f, -2.0f, 0.0f}));
    EXPECT_FLOAT_EQ(finger->LocalScale().x, pressed) << "the hint leaves the finger's size";
    EXPECT_FLOAT_EQ(tap->EffectObject()->LocalScale().x, 0.0f);
    EXPECT_TRUE(tap->IsAnimating());
}

TEST(LineRect, TheTutorialsRectangleDrawsItsFourEdgesLapAfterLapUntilRemoved) {
    Stage stage;
    engine::SceneObject& holder = stage.world.CreateObject("TutorialMgr");
    auto& tutorial = holder.AddComponent<TutorialManager>();
    tutorial.Init(PlayType::Easy, PlayMode::MovesMode, 6);
    tutorial.ShowLineRect(1.0f);
    engine::SceneObject* object = tutorial.LineRectObject();
    ASSERT_NE(object, nullptr);
    auto* rect = object->GetComponent<UITutorialLineRect>();
    ASSERT_NE(rect, nullptr);
    // Nothing until the second has passed.
    const int delay = stage.FramesUntil([&] { return rect->IsDrawing(); }, 100);
    EXPECT_NEAR(static_cast<float>(delay) * Stage::kFrame, 1.0f, Stage::kFrame + 1e-4f);
    const float y = PositionInfo::GetSliderPosition();
    const float lift = 0.5f * rect->LineWidth();
    const std::array<engine::Vec3, 5> corners{
        engine::Vec3{-2.5f, y - 0.55f, 0}, engine::Vec3{2.5f, y - 0.55f, 0},
        engine::Vec3{2.5f, y + 0.55f, 0}, engine::Vec3{-2.5f, y + 0.55f, 0},
        engine::Vec3{-2.5f, y - 0.55f - lift, 0}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        EXPECT_NEAR(rect->RectPos()[i].x, corners[i].x, 1e-5f) << i;
        EXPECT_NEAR(rect->RectPos()[i].y, corners[i].y, 1e-5f) << i;
    }

    struct Sample {
        int frame; // counted from the frame the drawing started
        int edge;
        std::size_t points;
    };
    // The long edges gain 3 × 0.04 a frame (done in frame 9), the sides 2 × 0.04 (13 frames):
    // a lap of 44 frames, 5/3 seconds to the frame.
    const Sample samples[] = {{1, 0, 2},  {8, 0, 2},  {9, 1, 3},  {21, 1, 3},
                              {22, 2, 4}, {30, 2, 4}, {31, 3, 5}, {43, 3, 5},
                              {44, 0, 2}, {88, 0, 2}, {97, 1, 3}};
    int frame = 0;
    for (const Sample& s : samples) {
        stage.Frames(s.frame - frame);
        frame = s.frame;
        SCOPED_TRACE(s.frame);
        EXPECT_EQ(rect->CurrentEdge(), s.edge);
        EXPECT_EQ(rect->Line()->positions.size(), s.points);
    }
    // Half way along the bottom edge the line's tip is half way between its corners.
    stage.Frames(132 + 4 - 97); // frame 4 of the fourth lap: progress 0.48
    EXPECT_NEAR(rect->Line()->positions.back().x, -2.5f + 5.0f * 0.48f, 1e-3f);

    tutorial.HideLineRect();
    stage.Frame();
    EXPECT_EQ(tutorial.LineRectObject(), nullptr);
}

TEST(LineArrow, AFlightFollowsItsCurveAndEndsAtParameterOnePointZeroThree) {
    Stage stage;
    engine::SceneObject* arrow = stage.Make("Common/Effects/TutorialLineArrow");
    ASSERT_NE(arrow, nullptr);
    auto* flight = arrow->GetComponent<TutorialLineArrowController>();
    ASSERT_NE(flight, nullptr);
    EXPECT_NE(arrow->GetComponent<engine::TrailRenderer>(), nullptr);
    const engine::Handle<engine::SceneObject> handle = MakeHandle(*arrow);
    flight->StartPlay({0.0f, 3.0f, 0.0f}, {2.0f, 4.0f, 0.0f});
    EXPECT_EQ(flight->StartPosition(), (engine::Vec3{-1.0f, 2.7f, 0.0f}));
    EXPECT_EQ(flight->EndPosition(), (engine::Vec3{2.0f, 4.15f, 0.0f}));
    EXPECT_FLOAT_EQ(flight->TargetPosition().z, -5.1f - PositionInfo::GetAdjust());
    EXPECT_EQ(arrow->WorldPosition(), flight->StartPosition());

    // Frame k puts the arrow at the curve's point 0.06 × (k − 1); the parameter passes 1.03 in
    // frame 18, which removes the arrow.
    int frame = 0;
    for (const int k : {1, 5, 12, 17}) {
        stage.Frames(k - frame);
        frame = k;
        SCOPED_TRACE(k);
        ASSERT_NE(handle.Get(), nullptr);
        const engine::Vec3 expected = flight->Curve()->At(0.06f * static_cast<float>(k - 1));
        EXPECT_NEAR(arrow->WorldPosition().x, expected.x, 1e-4f);
        EXPECT_NEAR(arrow->WorldPosition().y, expected.y, 1e-4f);
    }
    stage.Frame();
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST(LineArrow, TheRepeatSendsAnArrowEveryOneAndAHalfSecondsUntilHidden) {
    Stage stage;
    stage.world.CreateObject("PathScore", stage.canvas).SetTag("UIPathScore");
    stage.world.CreateObject("Goal", stage.canvas).SetTag("UILevelBarGoal");
    engine::SceneObject& holder = stage.world.CreateObject("TutorialMgr");
    auto& tutorial = holder.AddComponent<TutorialManager>();
    tutorial.Init(PlayType::Easy, PlayMode::TimeMode, 2);
    auto flying = [&] {
        return stage.world.FindComponent<TutorialLineArrowController>() != nullptr;
    };
    tutorial.ShowLineArrow(TutorialManager::ArrowLineType::LevelBarGoal);
    EXPECT_TRUE(flying());
    stage.Frames(19);
    EXPECT_FALSE(flying()) << "the first arrow has landed";
    stage.Frames(19); // 38 frames: 1.52 seconds
    EXPECT_TRUE(flying());
    tutorial.HideLineArrow();
    stage.Frames(60);
    EXPECT_FALSE(flying());
}

class TutorialMessage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(stage.Make("Themes/0/UI/UIPlay", stage.canvas), nullptr);
        stage.Frame();
        engine::SceneObject* object = stage.world.FindWithTag("TutorialMessage");
        ASSERT_NE(object, nullptr);
        message = object->GetComponent<UITutorialMessageController>();
        ASSERT_NE(message, nullptr);
    }
    float x() const { return message->Object().LocalPosition().x; }
    Stage stage;
    UITutorialMessageController* message = nullptr;
};

TEST_F(TutorialMessage, ASetMessageWaitsOutOfSightUntilShownThenSlidesInInAThirdOfASecond) {
    message->SetMessage("one", false);
    message->SetMessage("two", false);
    stage.Frames(10);
    EXPECT_FLOAT_EQ(x(), message->SrcPos().x);
    EXPECT_EQ(message->Message(), "two");
    EXPECT_FALSE(message->IsShown());

    message->ShowMessage();
    // 3 × 0.04 of the way a frame: 800 units in 9 frames.
    int frame = 0;
    for (const auto& [k, expected] :
         std::vector<std::pair<int, float>>{{1, 704.0f}, {4, 416.0f}, {8, 32.0f}, {9, 0.0f}}) {
        stage.Frames(k - frame);
        frame = k;
        EXPECT_NEAR(x(), expected, 1e-3f) << k;
    }
    EXPECT_TRUE(message->IsShown());

    // A language change rewrites it where it stands.
    message->SetMessage("deux", true);
    EXPECT_FLOAT_EQ(x(), message->DstPos().x);
    EXPECT_TRUE(message->IsShown());
}

TEST_F(TutorialMessage, ClearingFadesOverHalfASecondAndANewMessageCancelsTheFade) {
    message->SetMessage("step", true);
    const engine::Color basic = message->BasicColor();
    message->ClearMessage();
    stage.Frames(6);
    EXPECT_NEAR(LabelColor(&message->Object()).a, basic.a * (1.0f - 0.48f), 1e-4f);
    EXPECT_EQ(message->Message(), "step");
    stage.Frames(7); // 13 frames: 2 × 0.04 × 13 passes 1
    EXPECT_EQ(message->Message(), "");
    EXPECT_FALSE(message->IsFading());

    message->SetMessage("next", true);
    message->ClearMessage();
    stage.Frames(3);
    message->SetMessage("after", true); // the next step's text replaces the old at once
    stage.Frames(20);
    EXPECT_EQ(message->Message(), "after");
    EXPECT_FLOAT_EQ(LabelColor(&message->Object()).a, basic.a);
}

} // namespace
} // namespace zt::test
