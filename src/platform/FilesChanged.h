#pragma once

// Where the data folder lives in memory and something else copies it to lasting storage (the
// browser edition keeps it in IndexedDB), that something is told each time a write has finished
// or a file was removed, so a record is kept as soon as WriteFileAtomic returns. The desktop sets
// no hook: its files are on the disk already.

namespace zt::platform {

using FilesChangedHook = void (*)();

// nullptr removes the hook.
void SetFilesChangedHook(FilesChangedHook hook);

// Called by Files.cpp after every finished change.
void NotifyFilesChanged();

} // namespace zt::platform
