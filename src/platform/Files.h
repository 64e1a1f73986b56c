#pragma once

// Files in the persistent data folder. Paths are full paths; every call opens and closes its
// file, reports failure by its result, and writes one log line when the system refused.

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace zt::platform {

// True when a regular file is at the path (a folder does not count).
bool FileExists(const std::string& path);

// The whole content, or empty when the file is missing or cannot be read, or holds more than
// maxBytes (refused before it is read, and never more than maxBytes are kept in memory: a
// damaged or hostile file cannot make the reader take all the memory there is).
std::optional<std::string>
ReadFileBytes(const std::string& path,
              std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// Replaces the file with exactly these bytes. The bytes go to a new file beside the target,
// are synced to the disk and then renamed over it, so a crash or a full disk at any moment
// leaves either the old file or the new one, never a torn mix. The target's folder must exist.
[[nodiscard]] bool WriteFileAtomic(const std::string& path, std::string_view bytes);

// Deletes the file if there is one. True when no file remains at the path.
bool RemoveFile(const std::string& path);

// Replaces the destination with a copy of the source, atomically as WriteFileAtomic does.
// False, with nothing changed, when the source cannot be read.
[[nodiscard]] bool CopyFile(const std::string& source, const std::string& destination);

// Creates the folder and any missing parents. True when the folder exists afterwards.
bool CreateFolder(const std::string& path);

// The folder part of a file path ("" for a bare file name).
std::string ParentFolder(const std::string& path);

// Deletes what writes cut short by a killed process left in the folder: the new files that
// WriteFileAtomic had not yet renamed over their targets. Run it at start, before anything is
// written. Returns how many were deleted.
int RemoveUnfinishedWrites(const std::string& folder);

} // namespace zt::platform
