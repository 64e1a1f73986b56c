#pragma once

// The desktop's local notifications: the pending notices live in "notification.json" in the
// data folder, written atomically, so a crash never leaves half a notice. The next start of the
// game reads them with DueNotices, shows the due ones to the player and cancels the rest.

#include "services/NotificationService.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

class NotificationFile : public INotificationService {
public:
    explicit NotificationFile(std::string folder);

    bool Schedule(const ScheduledNotice& notice) override;
    bool CancelAll() override;

    // Every pending notice, in the order they were planned; empty when there is none or the
    // file cannot be read (a damaged file is logged and counts as none).
    std::vector<ScheduledNotice> Pending() const;
    // The pending notices whose time has come at `now` (seconds since 1970 UTC).
    std::vector<ScheduledNotice> DueNotices(std::int64_t now) const;

    // What the desktop does at the game's start: the notices that fell due while it was closed
    // are told as lines of text (one per notice, title then text), and every pending notice is
    // cancelled, as a start of the game cancels them on a phone.
    std::vector<std::string> DeliverAtStart(std::int64_t now);

    const std::string& FilePath() const { return filePath_; }

private:
    std::string filePath_;
};

} // namespace zt
