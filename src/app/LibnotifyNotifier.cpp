/*
 * Shows desktop notices through function pointers looked up in libnotify at run time. Open loads
 * the table through libnotify() and starts the library, and only when both succeed does a notifier
 * exist. Show and the destructor therefore use the shared table without testing it again.
 */
#include "app/LibnotifyNotifier.h"

#include "platform/Log.h"
#include "platform/SharedLibrary.h"

#include <libnotify/notify.h>
#include <optional>
#include <string>

namespace zt::app {
namespace {

// libnotify (with the GLib stack under it) is opened when a window first asks for the
// notification service, not linked: a headless start loads none of it, and a desktop without it
// still plays. The header gives the functions' types; their addresses come from the library.
struct Libnotify {
    decltype(&notify_init) init = nullptr;
    decltype(&notify_uninit) uninit = nullptr;
    decltype(&notify_notification_new) create = nullptr;
    decltype(&notify_notification_set_app_name) setAppName = nullptr;
    decltype(&notify_notification_set_urgency) setUrgency = nullptr;
    decltype(&notify_notification_show) show = nullptr;
    decltype(&g_error_free) freeError = nullptr;
    decltype(&g_object_unref) unref = nullptr;
};

// The static is filled on the first call and kept for the rest of the process. A failure is kept
// as well, so later calls return nullptr at once without another attempt or log line.
const Libnotify* libnotify() {
    static const std::optional<Libnotify> loaded = []() -> std::optional<Libnotify> {
        std::string error;
        const std::optional<platform::SharedLibrary> library =
            platform::SharedLibrary::Open("libnotify.so.4", error);
        if (!library) {
            platform::Log("LibnotifyNotifier: " + error);
            return std::nullopt;
        }
        Libnotify f;
        // The chain stops at the first name that does not resolve. A partly filled table is never
        // handed out, so callers need not test single pointers.
        const bool all = library->Resolve("notify_init", f.init) &&
                         library->Resolve("notify_uninit", f.uninit) &&
                         library->Resolve("notify_notification_new", f.create) &&
                         library->Resolve("notify_notification_set_app_name", f.setAppName) &&
                         library->Resolve("notify_notification_set_urgency", f.setUrgency) &&
                         library->Resolve("notify_notification_show", f.show) &&
                         library->Resolve("g_error_free", f.freeError) &&
                         library->Resolve("g_object_unref", f.unref);
        if (!all) {
            platform::Log("LibnotifyNotifier: this libnotify lacks a function the game uses");
            return std::nullopt;
        }
        return f;
    }();
    return loaded ? &*loaded : nullptr;
}

} // namespace

std::unique_ptr<LibnotifyNotifier> LibnotifyNotifier::Open() {
    const Libnotify* notify = libnotify();
    if (notify == nullptr) {
        return nullptr;
    }
    if (!notify->init("Zentarow")) {
        platform::Log("LibnotifyNotifier: the desktop's notification service cannot be reached");
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<LibnotifyNotifier>(new LibnotifyNotifier());
}

LibnotifyNotifier::~LibnotifyNotifier() {
    // Pairs with the init in Open, which must have succeeded for this object to exist.
    libnotify()->uninit();
}

bool LibnotifyNotifier::Show(const std::string& title, const std::string& text) {
    const Libnotify& notify = *libnotify();
    NotifyNotification* notification =
        notify.create(title.c_str(), text.c_str(), "applications-games");
    notify.setAppName(notification, "Zentarow");
    notify.setUrgency(notification, NOTIFY_URGENCY_NORMAL);
    GError* error = nullptr;
    const bool shown = notify.show(notification, &error) != FALSE;
    if (!shown) {
        platform::Log(std::string("LibnotifyNotifier: the notice could not be shown: ") +
                      (error != nullptr ? error->message : "no reason given"));
    }
    // GLib hands ownership of the error to the caller, so it is freed here, after its message has
    // been logged.
    if (error != nullptr) {
        notify.freeError(error);
    }
    // Drops the reference that create returned, whether or not the notice was shown.
    notify.unref(notification);
    return shown;
}

} // namespace zt::app
