#pragma once

// The device's haptic feedback, as the effects ask for it: a light selection-change pulse when
// a piece joins a trace. A phone front end installs its own; the desktop and headless builds
// have no motor, so the local one only counts the pulses it was asked for.

#include <memory>

namespace zt {

class IHapticFeedback {
public:
    virtual ~IHapticFeedback() = default;
    virtual void SelectionChanged() = 0;
};

class LocalHapticFeedback : public IHapticFeedback {
public:
    void SelectionChanged() override { ++pulses; }
    int Pulses() const { return pulses; }

private:
    int pulses = 0;
};

// The installed feedback (the local one until another is installed).
IHapticFeedback& Haptics();
// Installs feedback (nullptr puts the local one back) and returns the previous.
std::unique_ptr<IHapticFeedback> SetHaptics(std::unique_ptr<IHapticFeedback> feedback);

} // namespace zt
