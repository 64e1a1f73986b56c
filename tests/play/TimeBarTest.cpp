// The time bar on its own: counting, bonus seconds, the warning and the bonus label.

#include "GameStage.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "play/GameScene.h"
#include "play/TimeBarController.h"
#include "screens/GameSceneRegistration.h"
#include "services/UiServices.h"

#include <gtest/gtest.h>
#include <vector>

namespace zt::test {
namespace {

// At 0.04 s a frame, 25 frames make one second. The literal frame counts below depend on this.
constexpr float Dt = 0.04f;

// Runs the time bar in a bare world with no game around it. A test sets the seconds left with
// Initialize, starts the bar where it needs it to run, and steps frames by hand. Alarm sounds are
// counted through a replaced sound service.
class TimeBar : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration comes before Instantiate, because the object made below has to carry a
        // TimeBarController.
        RegisterGameSceneComponents(world.Templates());
        step(); // the first frame has no frame time
        engine::SceneObject* object = world.Instantiate("Common/UI/TimeBar");
        ASSERT_NE(object, nullptr);
        bar = object->GetComponent<TimeBarController>();
        ASSERT_NE(bar, nullptr);
        UiServices services;
        services.playSound = [this](UiSound sound) {
            if (sound == UiSound::Alarm) {
                ++alarms;
            }
        };
        // The callback captures this fixture, so TearDown puts the former services back before the
        // fixture is destroyed.
        previous = SetUiServices(services);
    }
    void TearDown() override { SetUiServices(previous); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.StepFrame({}, Dt, {640, 1136});
        }
    }

    engine::World world{ZT_TEST_ASSETS_DIR};
    TimeBarController* bar = nullptr;
    UiServices previous;
    int alarms = 0;
};

TEST_F(TimeBar, BonusSecondsNeverLiftTheBarAboveItsFullTime) {
    struct Case {
        float left;
        float bonus;
        float after;
    };
    // 20 + 60 would be 80 and 59.5 + 1 would be 60.5, so both stop at 60. 20 + 30 stays under the
    // limit and gives 50.
    for (const Case& c : {Case{20, 60, 60}, Case{20, 30, 50}, Case{59.5f, 1, 60}}) {
        bar->Initialize(c.left, 60);
        bar->AddTime(c.bonus);
        EXPECT_FLOAT_EQ(bar->TimeLeft(), c.after) << c.left << " + " << c.bonus;
        EXPECT_LE(bar->ShownFill(), 1.0f);
    }
}

TEST_F(TimeBar, TheNumberIsTheWholeSecondsLeftPlusOne) {
    struct Case {
        float left;
        std::int32_t shown;
    };
    // The seconds are rounded down, not towards zero: -0.5 becomes -1, and plus one shows 0.
    // Truncating would show 1 for it. An exact 10.0 shows 11.
    for (const Case& c : {Case{35.4f, 36}, Case{0.5f, 1}, Case{-0.5f, 0}, Case{10.0f, 11}}) {
        bar->Initialize(c.left, 60);
        EXPECT_EQ(bar->GetElapsedTime(), c.shown) << c.left;
    }
}

TEST_F(TimeBar, CountsDownOnlyWhileRunningAndEndsOneSecondAfterShowingZero) {
    bar->Initialize(2.0f, 60);
    // Initialize alone does not start the countdown, so ten frames leave the time untouched.
    step(10);
    EXPECT_FLOAT_EQ(bar->TimeLeft(), 2.0f);
    bar->TimeBarStart();
    int frame = 0;
    int zeroAt = -1;
    // The limit of 200 frames, eight seconds, turns a bar that never ends into a failed check
    // instead of an endless loop.
    while (!bar->IsEnd() && frame < 200) {
        step();
        ++frame;
        if (zeroAt < 0 && bar->ShownNumber() == "0") {
            zeroAt = frame;
        }
    }
    ASSERT_TRUE(bar->IsEnd());
    EXPECT_NEAR(static_cast<float>(zeroAt) * Dt, 2.0f, Dt);
    // Zero appears about two seconds in, near frame 50, and the end follows exactly 25 frames
    // later, when the time left has reached about -1.
    EXPECT_EQ(frame - zeroAt, 25);
    EXPECT_EQ(bar->ShownNumber(), "0");
    EXPECT_FLOAT_EQ(bar->DisplayValue(), -1.0f);
    EXPECT_FALSE(bar->IsAlarm());
    const float endedAt = bar->TimeLeft();
    step(5);
    EXPECT_FLOAT_EQ(bar->TimeLeft(), endedAt);
}

TEST_F(TimeBar, TheWarningRunsBelowTenSecondsAndSoundsEverySecondOnlyWhileRunning) {
    bar->Initialize(12.0f, 60);
    EXPECT_FALSE(bar->IsAlarm());
    bar->TimeBarStart();
    // 12 - 2.5 leaves 9.5 seconds, just inside the warning range.
    step(FramesFor(2.5f));
    EXPECT_TRUE(bar->IsAlarm());
    // The count so far serves as a baseline, so the checks below do not depend on when the first
    // alarm fell.
    const int sounded = alarms;
    EXPECT_GE(sounded, 1);
    step(25);
    EXPECT_EQ(alarms, sounded + 1);

    bar->TimeBarStop();
    // Two seconds pass here; a running bar would have sounded twice more.
    step(50);
    EXPECT_EQ(alarms, sounded + 1);

    // 9.5 s left and one more second: 10.5 s is no warning.
    bar->Initialize(9.5f, 60);
    EXPECT_TRUE(bar->IsAlarm());
    bar->AddTime(1.0f);
    EXPECT_FALSE(bar->IsAlarm());
}

TEST_F(TimeBar, TheBonusLabelSlidesOutThenFadesBackWhileTheBarRuns) {
    bar->Initialize(30.0f, 60);
    step(5); // the label's first slide, with no text, is over
    bar->TimeBarStart();
    bar->AddTime(3.0f);
    // Read before any step, while the label still sits at its starting point; both later positions
    // are measured against it.
    const engine::Vec3 home = bar->ComboLabelPosition(); // on the number
    EXPECT_EQ(bar->ComboLabelText(), "+3");
    step(FramesFor(0.1f));
    const engine::Vec3 out = bar->ComboLabelPosition();
    EXPECT_NEAR(out.x - home.x, TimeBarController::ComboLabelOffset, 1e-3f);
    EXPECT_GT(bar->ComboLabelColor().a, 0.99f);
    step(FramesFor(1.0f));
    EXPECT_NEAR(bar->ComboLabelPosition().x, home.x, 1e-3f);
    EXPECT_LT(bar->ComboLabelColor().a, 0.01f);
}

} // namespace
} // namespace zt::test
