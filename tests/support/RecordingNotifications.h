#pragma once

// A notification service that only remembers what the game asked of it, so a test can check
// which notices were planned and how often they were cancelled.

#include "services/NotificationService.h"

#include <cstdint>
#include <vector>

namespace zt::test {

class RecordingNotifications : public INotificationService {
public:
    bool Schedule(const ScheduledNotice& notice) override {
        scheduled.push_back(notice);
        return true;
    }
    bool CancelAll() override {
        ++cancels;
        return true;
    }
    std::vector<ScheduledNotice> TakeDue(std::int64_t now) override {
        std::vector<ScheduledNotice> due;
        std::erase_if(scheduled, [&](const ScheduledNotice& notice) {
            if (notice.fireAt > now) {
                return false;
            }
            due.push_back(notice);
            return true;
        });
        return due;
    }
    std::vector<ScheduledNotice> scheduled;
    int cancels = 0;
};

} // namespace zt::test
