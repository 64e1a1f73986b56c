#include "engine/World.h"
#include "platform/Files.h"
#include "services/NotificationComponent.h"
#include "services/NotificationFile.h"
#include "support/LogCapture.h"
#include "support/RecordingNotifications.h"
#include "support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using test::RecordingNotifications;

TEST(NotificationFile, KeepsOneNoticePerIdAcrossInstancesUntilCancelled) {
    test::TemporaryDataFolder folder;
    NotificationFile file(folder.Path());
    EXPECT_TRUE(file.Pending().empty());

    ScheduledNotice first = NotificationComponent::MakeNotice("Coins", "Come back", 86400, 1000);
    ScheduledNotice second = NotificationComponent::MakeNotice("Coins", "Again", 172800, 2000);
    ASSERT_TRUE(file.Schedule(first));
    ASSERT_TRUE(file.Schedule(second));

    // Another instance (the next start of the game) reads the same notice back, whole.
    NotificationFile nextStart(folder.Path());
    const std::vector<ScheduledNotice> pending = nextStart.Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0], second);

    EXPECT_TRUE(nextStart.DueNotices(2000 + 172799).empty());
    EXPECT_EQ(nextStart.DueNotices(2000 + 172800).size(), 1u);

    ASSERT_TRUE(nextStart.CancelAll());
    EXPECT_FALSE(platform::FileExists(nextStart.FilePath()));
    EXPECT_TRUE(file.Pending().empty());
    EXPECT_TRUE(file.CancelAll()); // nothing pending is not a failure
}

TEST(NotificationFile, DamagedFileCountsAsNoNoticeAndIsReplacedByTheNextOne) {
    test::TemporaryDataFolder folder;
    NotificationFile file(folder.Path());
    for (const char* damaged : {"[{\"Id\": \"one\"}]", "{\"Id\": 1}", "[1, 2", ""}) {
        ASSERT_TRUE(platform::WriteFileAtomic(file.FilePath(), damaged));
        test::LogCapture log;
        EXPECT_TRUE(file.Pending().empty()) << damaged;
        if (*damaged != '\0') {
            EXPECT_TRUE(log.Contains("damaged")) << damaged;
        }
        ASSERT_TRUE(file.Schedule(NotificationComponent::MakeNotice("t", "m", 10, 5)));
        EXPECT_EQ(file.Pending().size(), 1u);
    }
}

// A notice that falls due is taken off the plan when it is shown, so it is shown once; the
// ones still to come stay.
TEST(NotificationFile, ADueNoticeIsTakenOnceAndTheLaterOnesStay) {
    test::TemporaryDataFolder folder;
    NotificationFile file(folder.Path());
    ScheduledNotice due = NotificationComponent::MakeNotice("Coins", "Play now", 100, 1000);
    due.id = 1;
    ScheduledNotice later = NotificationComponent::MakeNotice("Later", "", 100000, 1000);
    later.id = 2;
    ASSERT_TRUE(file.Schedule(due));
    ASSERT_TRUE(file.Schedule(later));
    EXPECT_TRUE(file.TakeDue(1099).empty());
    EXPECT_EQ(file.TakeDue(2000), std::vector<ScheduledNotice>{due});
    EXPECT_TRUE(file.TakeDue(2000).empty());
    EXPECT_EQ(file.Pending(), std::vector<ScheduledNotice>{later});
    EXPECT_EQ(file.TakeDue(101000), std::vector<ScheduledNotice>{later});
    EXPECT_FALSE(platform::FileExists(file.FilePath()));
}

TEST(NotificationComponent, PlansTheFixedNoticeThroughTheServiceInUse) {
    const ScheduledNotice notice = NotificationComponent::MakeNotice("Title", "Text", 86400, 100);
    EXPECT_EQ(notice.id, 1);
    EXPECT_EQ(notice.smallIcon, "zentarow3");
    EXPECT_EQ(notice.contentInfo, "By Velmor");
    EXPECT_EQ(notice.vibrationMs, (std::vector<std::int32_t>{200, 100, 100, 200, 200, 100}));
    EXPECT_EQ(notice.delayMs, 86400000);
    EXPECT_EQ(notice.fireAt, 86500);
    EXPECT_EQ(notice.repeatMs, -1);
    // A negative delay (a clock or counter gone wrong) fires at once instead of in the past.
    EXPECT_EQ(NotificationComponent::MakeNotice("t", "m", -5, 100).fireAt, 100);

    RecordingNotifications recording;
    SetNotificationService(&recording);
    engine::World world;
    auto& component = world.CreateObject("Notification").AddComponent<NotificationComponent>();
    EXPECT_TRUE(component.SetNotification("Got coins", "Play", 60));
    EXPECT_TRUE(component.SetCancelAll());
    SetNotificationService(nullptr);
    ASSERT_EQ(recording.scheduled.size(), 1u);
    EXPECT_EQ(recording.scheduled[0].title, "Got coins");
    EXPECT_EQ(recording.scheduled[0].delayMs, 60000);
    EXPECT_EQ(recording.cancels, 1);
}

} // namespace
} // namespace zt
