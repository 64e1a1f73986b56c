#pragma once

// The desktop's local notifications: the pending notices live in "notification.json" in the
// data folder, written atomically, so a crash never leaves half a notice. It is read only when
// it is a regular file of the folder (not a link) within kMaxFileBytes; anything else counts as
// no notice pending, with one log line, and the next plan replaces it.

#include "services/NotificationService.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zt {

class NotificationFile : public INotificationService {
public:
    // The game plans one notice at a time; a file larger than this is not one it wrote.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;

    explicit NotificationFile(std::string folder);

    bool Schedule(const ScheduledNotice& notice) override;
    bool CancelAll() override;

    // Every pending notice, in the order they were planned; empty when there is none or the
    // file cannot be read (a damaged file is logged and counts as none).
    std::vector<ScheduledNotice> Pending() const;
    // The pending notices whose time has come at `now` (seconds since 1970 UTC).
    std::vector<ScheduledNotice> DueNotices(std::int64_t now) const;

    std::vector<ScheduledNotice> TakeDue(std::int64_t now) override;

    const std::string& FilePath() const { return filePath_; }

private:
    bool writeAll(const std::vector<ScheduledNotice>& notices);

    std::string filePath_;
};

} // namespace zt
