#pragma once

// Local notifications: the one notice the game plans while the player is away, telling them the
// daily coins are waiting. The game asks for it when it goes to the background and cancels it
// when it comes back (and at start-up), so at most one notice is ever pending.
//
// The game talks to INotificationService only. The desktop edition keeps the pending notice in
// a file of the data folder (NotificationFile.h) and shows it when it falls due while the game
// is in the background (BackgroundNotices.h); a phone edition would hand the same notice to the
// system. Tests put a recording
// double in place with SetNotificationService.

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

struct ScheduledNotice {
    std::int32_t id = 1;
    std::string title;
    std::string text;
    std::string smallIcon = "zentarow3";
    std::string contentInfo = "By Velmor";
    bool sound = true;
    std::vector<std::int32_t> vibrationMs{200, 100, 100, 200, 200, 100};
    // Red, 500 ms on and 500 ms off.
    std::uint32_t lightRgba = 0xFF0000FFu;
    std::int32_t lightOnMs = 500;
    std::int32_t lightOffMs = 500;
    bool sticky = false;
    // When it fires, in seconds since 1970 UTC, and the delay it was asked with.
    std::int64_t fireAt = 0;
    std::int64_t delayMs = 0;
    std::int64_t repeatMs = -1; // fires once

    bool operator==(const ScheduledNotice&) const = default;
};

class INotificationService {
public:
    virtual ~INotificationService() = default;
    // Plans the notice, replacing a pending one with the same id. False when it could not be
    // kept (logged).
    virtual bool Schedule(const ScheduledNotice& notice) = 0;
    // Cancels every pending notice of the game. False when one could not be removed (logged).
    virtual bool CancelAll() = 0;
    // The pending notices whose time has come at `now` (seconds since 1970 UTC), taken off the
    // plan so that each is shown once.
    virtual std::vector<ScheduledNotice> TakeDue(std::int64_t now) = 0;
};

// The service in use: the one set last, else the desktop file in the current data folder.
INotificationService& NotificationService();
// Not owned; nullptr goes back to the desktop file.
void SetNotificationService(INotificationService* service);

} // namespace zt
