#pragma once

// The desktop's own notifications: a bubble in the corner of the screen, for the moments the
// game has something to tell while its window is in the background.
//
// The game talks to IDesktopNotifier only. The program installs the real one (through the
// desktop's notification service; app/LibnotifyNotifier.h); until then, and on a desktop
// without such a service, nothing can be shown and Show says so.

#include <string>

namespace zt {

class IDesktopNotifier {
public:
    virtual ~IDesktopNotifier() = default;
    // Shows the bubble; false when the desktop would not (logged by the notifier).
    virtual bool Show(const std::string& title, const std::string& text) = 0;
};

// The notifier in use: the one set last, else one that shows nothing.
IDesktopNotifier& DesktopNotifier();
// Not owned; nullptr goes back to showing nothing.
void SetDesktopNotifier(IDesktopNotifier* notifier);

} // namespace zt
