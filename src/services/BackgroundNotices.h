#pragma once

// The daily-coins notice while the game waits in the background (its window minimised or
// without focus): a phone's system shows a planned notice when its time comes, so the desktop
// edition watches the planned notices itself and hands each one that falls due to the desktop's
// notifications (DesktopNotifier.h), once. A notice whose time comes while the game is closed
// is not shown by anyone: the next start cancels it and tells the player in the game, with the
// daily-coins message that comes with the coins.
//
// One persistent component (get() makes it) looks once a second while the game is paused.

#include "engine/Component.h"

#include <cstddef>
#include <cstdint>

namespace zt {

class BackgroundNotices : public engine::Component {
public:
    static constexpr float kPollSeconds = 1.0f;

    static BackgroundNotices* get(engine::World& world);

    // Shows every planned notice due at `now` (seconds since 1970 UTC) and takes it off the
    // plan; returns how many the desktop showed.
    static std::size_t DeliverDue(std::int64_t now);

    void Update() override;

private:
    float untilNextLook = 0.0f;
};

} // namespace zt
