#pragma once

// The desktop's notification bubbles through its notification service (libnotify over the
// session bus). Only this file's source sees libnotify; the game sees IDesktopNotifier.

#include "services/DesktopNotifier.h"

#include <memory>

namespace zt::app {

class LibnotifyNotifier : public IDesktopNotifier {
public:
    // Connects under the game's name; nullptr (logged) when the desktop has no service.
    static std::unique_ptr<LibnotifyNotifier> Open();
    ~LibnotifyNotifier() override;
    LibnotifyNotifier(const LibnotifyNotifier&) = delete;
    LibnotifyNotifier& operator=(const LibnotifyNotifier&) = delete;

    bool Show(const std::string& title, const std::string& text) override;

private:
    LibnotifyNotifier() = default;
};

} // namespace zt::app
