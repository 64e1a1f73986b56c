#include "services/BackgroundNotices.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "platform/SystemTime.h"
#include "services/DesktopNotifier.h"
#include "services/NotificationService.h"
#include "services/UiServices.h"

#include <algorithm>
#include <string>

namespace zt {
namespace {

class NoDesktopNotifier : public IDesktopNotifier {
public:
    bool Show(const std::string& title, const std::string&) override {
        platform::Log("DesktopNotifier: this desktop shows no notifications; \"" + title +
                      "\" waits for the game");
        return false;
    }
};

IDesktopNotifier* chosen = nullptr;

} // namespace

IDesktopNotifier& DesktopNotifier() {
    static NoDesktopNotifier none;
    return chosen != nullptr ? *chosen : none;
}

void SetDesktopNotifier(IDesktopNotifier* notifier) {
    chosen = notifier;
}

BackgroundNotices* BackgroundNotices::get(engine::World& world) {
    if (auto* live = world.FindComponent<BackgroundNotices>()) {
        return live;
    }
    engine::SceneObject& object = world.CreateObject("BackgroundNotices");
    world.DontDestroyOnLoad(object);
    return &object.AddComponent<BackgroundNotices>();
}

std::size_t BackgroundNotices::DeliverDue(std::int64_t now) {
    std::size_t shown = 0;
    for (const ScheduledNotice& notice : NotificationService().TakeDue(now)) {
        // A bubble's title is one line; the game's texts break where its windows are narrow.
        std::string title = RemoveBackSlashEscapeString(notice.title);
        std::replace(title.begin(), title.end(), '\n', ' ');
        // Only bubbles the desktop accepted are counted. A refused notice is not put back on the
        // plan here, so it is not offered again.
        if (DesktopNotifier().Show(title, RemoveBackSlashEscapeString(notice.text))) {
            ++shown;
        }
    }
    return shown;
}

void BackgroundNotices::Update() {
    if (!World().IsPaused()) {
        // With the countdown at zero, the first paused frame looks at once. After that, frames of
        // 0.25 seconds make every fourth one look.
        untilNextLook = 0.0f;
        return;
    }
    untilNextLook -= World().DeltaTime();
    if (untilNextLook > 0.0f) {
        return;
    }
    untilNextLook = kPollSeconds;
    DeliverDue(platform::SystemTime::Now());
}

} // namespace zt
