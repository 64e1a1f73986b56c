#pragma once

// Files in the persistent data folder. Paths are full paths; every call opens and closes its
// file, reports failure by its result, and writes one log line when the system refused.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace zt::platform {

// True when a regular file is at the path (a folder does not count).
bool FileExists(const std::string& path);

// True when anything at all is at the path: a file, a folder, a FIFO, even a link to nothing.
// What tells a file that is damaged from one that is not there.
bool PathTaken(const std::string& path);

// Whether a read may go through a symbolic link at the end of the path. The files of the data
// folder refuse links (the game never makes one there, and a link would lead it to read or copy
// what lies outside); resources may be installed as links.
enum class Links { Follow, Refuse };

// What a read found. Missing only when nothing at all is at the path; TooLarge for a regular
// file over the bound; anything else that could not be read (a folder, a FIFO, a device, a
// socket, a refused link, a system error) is Refused. `problem` says why, for the caller's log
// line ("is a FIFO, not a file").
struct FileRead {
    enum class Outcome { Read, Missing, TooLarge, Refused };
    Outcome outcome = Outcome::Missing;
    std::string bytes;
    std::string problem;
};

// Reads a regular file whole, never more than maxBytes. The file is opened without blocking, so
// a FIFO cannot hold the game, and checked to be a regular file before a byte is read, so a
// device such as /dev/zero is never read at all. Writes no log line.
FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes, Links links);

// The whole content, or empty when the file is missing or refused as ReadRegularFile refuses it
// (one log line then): a damaged or hostile file cannot make the reader take all the memory
// there is, nor wait forever.
std::optional<std::string>
ReadFileBytes(const std::string& path,
              std::size_t maxBytes = std::numeric_limits<std::size_t>::max(),
              Links links = Links::Follow);

// The size of the regular file at the path, not following a link; nothing for anything else.
std::optional<std::uintmax_t> RegularFileSize(const std::string& path);

// Appends the bytes to a regular file, made when missing. Never through a symbolic link, never
// to a FIFO, device, socket or folder (opened without blocking, then checked), and never to a
// file that has other names too (a hard link could lead outside the folder). An empty text when
// the bytes were written; otherwise the reason, for the caller's log line (none is written here,
// so a caller appending often can log a run of failures once).
std::string AppendToFile(const std::string& path, std::string_view bytes);

// Replaces the file with exactly these bytes. The bytes go to a new file beside the target,
// are synced to the disk and then renamed over it, so a crash or a full disk at any moment
// leaves either the old file or the new one, never a torn mix. The target's folder must exist.
[[nodiscard]] bool WriteFileAtomic(const std::string& path, std::string_view bytes);

// Whether WriteFileAtomic (and the copies made as it writes) syncs to the disk, as it does unless
// told otherwise; the previous setting is returned. A simulation's records in a temporary folder,
// gone at its end, need no safety from a power cut, and a sync per record at every game over
// would keep its games waiting on the disk. A write stays a rename of a complete file either way.
bool SetSyncedWrites(bool synced);

// Replaces the file with what `write` puts into a new file beside it, for a writer that can
// only write to a path (an image encoder): the new file is made here, private and empty, under
// a name that ends as the target's does ("ShareImage.tmp-Ab12Cd.jpg"), and renamed over the
// target once `write` returned true, so the target is never opened, never followed through a
// link and never half written. False, with the new file gone, when anything failed.
bool ReplaceFileBy(const std::string& path,
                   const std::function<bool(const std::string& newFile)>& write);

// Deletes the file if there is one. True when no file remains at the path.
bool RemoveFile(const std::string& path);

// Replaces the destination with a copy of the source, atomically as WriteFileAtomic does, the
// source read as ReadFileBytes reads it. False, with nothing changed, when the source is missing
// or cannot be read.
[[nodiscard]] bool CopyFile(const std::string& source, const std::string& destination,
                            std::size_t maxBytes = std::numeric_limits<std::size_t>::max(),
                            Links links = Links::Follow);

// Creates the folder and any missing parents. True when the folder exists afterwards.
bool CreateFolder(const std::string& path);

// The folder part of a file path ("" for a bare file name).
std::string ParentFolder(const std::string& path);

// True for the names WriteFileAtomic and ReplaceFileBy give their new files, and no others:
// "game.dat.tmp-Ab12Cd" and "ShareImage.tmp-Ab12Cd.jpg".
bool IsUnfinishedWriteName(std::string_view name);

// Deletes what writes cut short by a killed process left in the folder: the new files that
// WriteFileAtomic and ReplaceFileBy had not yet renamed over their targets. Run it at start,
// before anything is written. Returns how many were deleted.
int RemoveUnfinishedWrites(const std::string& folder);

} // namespace zt::platform
