#include "services/BackgroundNotices.h"

#include "engine/World.h"
#include "platform/SystemTime.h"
#include "services/DesktopNotifier.h"
#include "services/NotificationComponent.h"
#include "support/RecordingNotifications.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zt {
namespace {

class RecordingDesktop : public IDesktopNotifier {
public:
    bool Show(const std::string& title, const std::string& text) override {
        shown.push_back(title + " | " + text);
        return true;
    }
    std::vector<std::string> shown;
};

// The notice is the desktop's to show only while the game waits in the background, once, when
// its time has come.
TEST(BackgroundNotices, ADueNoticeIsShownOnceByTheDesktopWhileTheGameIsInTheBackground) {
    test::RecordingNotifications plan;
    RecordingDesktop desktop;
    SetNotificationService(&plan);
    SetDesktopNotifier(&desktop);
    engine::World world;
    ASSERT_NE(BackgroundNotices::get(world), nullptr);
    auto frame = [&](std::vector<engine::AppEvent> events = {}) {
        engine::FrameInput input;
        input.events = std::move(events);
        world.StepFrame(input, 0.5f, {320, 568});
    };
    // Fell due a moment ago, but the game is in front: the game itself tells the player.
    plan.Schedule(NotificationComponent::MakeNotice("You got coins\\nfor coming back!",
                                                    "Come and play", -1, 0));
    frame();
    frame();
    EXPECT_TRUE(desktop.shown.empty());

    frame({engine::AppEvent::Pause});
    frame();
    frame();
    EXPECT_EQ(desktop.shown,
              std::vector<std::string>{"You got coins for coming back! | Come and play"});
    EXPECT_TRUE(plan.scheduled.empty());

    // A notice still to come waits for its time.
    plan.Schedule(
        NotificationComponent::MakeNotice("Later", "", 3600, platform::SystemTime::Now()));
    frame();
    frame();
    EXPECT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(plan.scheduled.size(), 1u);

    world.Shutdown();
    SetDesktopNotifier(nullptr);
    SetNotificationService(nullptr);
}

} // namespace
} // namespace zt
