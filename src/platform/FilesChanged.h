#pragma once

// Where the data folder lives in memory and something else copies it to lasting storage (the
// browser edition keeps it in IndexedDB), that something is told each time a file's new content
// is in place or a file was removed, so a record is kept as soon as WriteFileAtomic returns. The
// desktop sets no hook: its files are on the disk already.

#include <string>

namespace zt::platform {

// The file's full path, and whether it was removed (else it was written).
using FilesChangedHook = void (*)(const std::string& path, bool removed);

// nullptr removes the hook.
void SetFilesChangedHook(FilesChangedHook hook);

// Called by Files.cpp after every finished change.
void NotifyFilesChanged(const std::string& path, bool removed);

} // namespace zt::platform
