#pragma once

// One notice for whoever follows the player's records (the cloud save): it is given each time
// the settings, the best scores or the saved game were written or the saved game was deleted.
// The listener runs on the thread that wrote, at once; it should only take note.

#include <functional>

namespace zt {

// Replaces the listener; an empty function stops the notices.
void SetRecordsChangedListener(std::function<void()> listener);
void NotifyRecordsChanged();

} // namespace zt
