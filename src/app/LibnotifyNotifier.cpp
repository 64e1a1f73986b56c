#include "app/LibnotifyNotifier.h"

#include "platform/Log.h"

#include <dlfcn.h>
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

template <typename Function> bool resolve(void* library, const char* name, Function& out) {
    out = reinterpret_cast<Function>(dlsym(library, name));
    return out != nullptr;
}

const Libnotify* libnotify() {
    static const std::optional<Libnotify> loaded = []() -> std::optional<Libnotify> {
        void* library = dlopen("libnotify.so.4", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            platform::Log(std::string("LibnotifyNotifier: libnotify cannot be loaded: ") +
                          dlerror());
            return std::nullopt;
        }
        Libnotify f;
        const bool all = resolve(library, "notify_init", f.init) &&
                         resolve(library, "notify_uninit", f.uninit) &&
                         resolve(library, "notify_notification_new", f.create) &&
                         resolve(library, "notify_notification_set_app_name", f.setAppName) &&
                         resolve(library, "notify_notification_set_urgency", f.setUrgency) &&
                         resolve(library, "notify_notification_show", f.show) &&
                         resolve(library, "g_error_free", f.freeError) &&
                         resolve(library, "g_object_unref", f.unref);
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
    return std::unique_ptr<LibnotifyNotifier>(new LibnotifyNotifier());
}

LibnotifyNotifier::~LibnotifyNotifier() {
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
    if (error != nullptr) {
        notify.freeError(error);
    }
    notify.unref(notification);
    return shown;
}

} // namespace zt::app
