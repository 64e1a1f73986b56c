#include "services/NotificationComponent.h"

#include "platform/SystemTime.h"
#include "services/NotificationService.h"

#include <algorithm>

namespace zt {

ScheduledNotice NotificationComponent::MakeNotice(const std::string& title,
                                                  const std::string& message, std::int32_t duration,
                                                  std::int64_t now) {
    ScheduledNotice notice;
    notice.id = NotificationID;
    notice.title = title;
    notice.text = message;
    const std::int64_t seconds = std::max<std::int64_t>(duration, 0);
    notice.delayMs = seconds * 1000;
    notice.fireAt = now + seconds;
    return notice;
}

bool NotificationComponent::SetNotification(const std::string& title, const std::string& message,
                                            std::int32_t duration) {
    ScheduledNotice notice = MakeNotice(title, message, duration, platform::SystemTime::Now());
    notice.id = id;
    return NotificationService().Schedule(notice);
}

bool NotificationComponent::SetCancelAll() {
    return NotificationService().CancelAll();
}

} // namespace zt
