/*
 * Checks the time alarm's pulse, first as a plain weight for a given time, then as the colour an
 * object in a running stage shows during and after an alarm.
 */
#include "presentation/SceneParts.h"
#include "presentation/Stage.h"
#include "presentation/UITimeAlarmBackground.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using test::Stage;

TEST(TimeAlarm, PulseRisesToHalfAndBackWithinASecond) {
    // The weight follows the time up to 0.5, falls back to 0 at one second and then starts over:
    // 1.3 s gives 0.3, just as 0.3 s would.
    const struct {
        float time, weight;
    } cases[] = {{0.0f, 0.0f},   {0.25f, 0.25f}, {0.5f, 0.5f},
                 {0.75f, 0.25f}, {1.0f, 0.0f},   {1.3f, 0.3f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(UITimeAlarmBackground::PulseWeight(c.time), c.weight, 1e-5) << c.time;
    }
}

TEST(TimeAlarm, StopDuringAPulseRestoresTheNormalColourAtOnce) {
    Stage stage;
    auto* ui = stage.Make("Themes/0/UI/UIPlay_Time", stage.canvas);
    auto* object = stage.world.FindWithTag("TimeAlarmBackground");
    ASSERT_NE(object, nullptr);
    auto* alarm = object->GetComponent<UITimeAlarmBackground>();
    const engine::Color normal = ImageColor(object);

    alarm->StartAlarm();
    stage.Frames(6); // 0.24 s into the pulse
    EXPECT_NE(ImageColor(object), normal);
    alarm->StopAlarm();
    EXPECT_EQ(ImageColor(object), normal);
    // Further frames, since a pulse still running would colour the image again only on a later
    // update.
    stage.Frames(5);
    EXPECT_EQ(ImageColor(object), normal);
    EXPECT_FALSE(alarm->IsAlarm());
    (void)ui;
}

} // namespace
} // namespace zt
