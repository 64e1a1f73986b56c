/*
 * Keeps the one feedback object that Haptics lends by reference and SetHaptics exchanges, creating
 * the local one on first use.
 */
#include "presentation/HapticFeedback.h"

namespace zt {
namespace {

std::unique_ptr<IHapticFeedback>& installed() {
    static std::unique_ptr<IHapticFeedback> feedback = std::make_unique<LocalHapticFeedback>();
    return feedback;
}

} // namespace

IHapticFeedback& Haptics() {
    return *installed();
}

std::unique_ptr<IHapticFeedback> SetHaptics(std::unique_ptr<IHapticFeedback> feedback) {
    if (!feedback) {
        feedback = std::make_unique<LocalHapticFeedback>();
    }
    // The swap leaves the previous object in the parameter, so returning it passes ownership to
    // the caller.
    installed().swap(feedback);
    return feedback;
}

} // namespace zt
