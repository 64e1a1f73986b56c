#include "services/NotificationService.h"

#include "platform/DataFolder.h"
#include "services/NotificationFile.h"

#include <memory>

namespace zt {
namespace {

INotificationService* chosen = nullptr;

} // namespace

INotificationService& NotificationService() {
    if (chosen != nullptr) {
        return *chosen;
    }
    // Built anew when the data folder changes (a simulation or a test points it elsewhere).
    static std::unique_ptr<NotificationFile> desktop;
    static std::string folder;
    if (!desktop || folder != platform::DataFolder()) {
        folder = platform::DataFolder();
        desktop = std::make_unique<NotificationFile>(folder);
    }
    return *desktop;
}

void SetNotificationService(INotificationService* service) {
    chosen = service;
}

} // namespace zt
