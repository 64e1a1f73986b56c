#pragma once

// The notification component of a scene. Each step that plans or cancels the daily-coins notice
// creates one, uses it and lets it go; it fills the notice with the game's fixed look and hands it
// to the notification service in use (NotificationService.h).
//
// Template type "NotifyAndroid" (the name the phone editions gave it, kept so every edition's
// templates agree); it has no properties.

#include "engine/Component.h"
#include "services/NotificationService.h"

#include <cstdint>
#include <string>

namespace zt {

class NotificationComponent : public engine::Component {
public:
    static constexpr std::int32_t NotificationID = 1;

    // Plans the notice `duration` seconds from now; a negative duration fires at once.
    bool SetNotification(const std::string& title, const std::string& message,
                         std::int32_t duration);
    bool SetCancelAll();

    // The notice SetNotification would plan at `now` (seconds since 1970 UTC).
    static ScheduledNotice MakeNotice(const std::string& title, const std::string& message,
                                      std::int32_t duration, std::int64_t now);

private:
    std::int32_t id = NotificationID;
};

} // namespace zt
