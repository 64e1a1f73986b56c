#include "app/LibnotifyNotifier.h"

#include "platform/Log.h"

#include <libnotify/notify.h>

namespace zt::app {

std::unique_ptr<LibnotifyNotifier> LibnotifyNotifier::Open() {
    if (!notify_init("Zentarow")) {
        platform::Log("LibnotifyNotifier: the desktop's notification service cannot be reached");
        return nullptr;
    }
    return std::unique_ptr<LibnotifyNotifier>(new LibnotifyNotifier());
}

LibnotifyNotifier::~LibnotifyNotifier() {
    notify_uninit();
}

bool LibnotifyNotifier::Show(const std::string& title, const std::string& text) {
    NotifyNotification* notification =
        notify_notification_new(title.c_str(), text.c_str(), "applications-games");
    notify_notification_set_app_name(notification, "Zentarow");
    notify_notification_set_urgency(notification, NOTIFY_URGENCY_NORMAL);
    GError* error = nullptr;
    const bool shown = notify_notification_show(notification, &error) != FALSE;
    if (!shown) {
        platform::Log(std::string("LibnotifyNotifier: the notice could not be shown: ") +
                      (error != nullptr ? error->message : "no reason given"));
    }
    if (error != nullptr) {
        g_error_free(error);
    }
    g_object_unref(G_OBJECT(notification));
    return shown;
}

} // namespace zt::app
