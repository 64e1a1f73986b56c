#include "persistence/RecordsChanged.h"

#include <utility>

namespace zt {
namespace {

std::function<void()>& listenerSlot() {
    static std::function<void()> listener;
    return listener;
}

} // namespace

void SetRecordsChangedListener(std::function<void()> listener) {
    listenerSlot() = std::move(listener);
}

void NotifyRecordsChanged() {
    if (const std::function<void()>& listener = listenerSlot()) {
        listener();
    }
}

} // namespace zt
