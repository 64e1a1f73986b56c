#pragma once

// One running game per data folder. Two games on one folder lose saves: each keeps whole
// records in memory and the last to write wins, and the start-up clean-up of one would delete
// the other's write in flight. So a game holds a lock on a file in the folder (flock on
// "instance.lock") for as long as it runs; the system drops the lock when the process ends in
// any way, a kill included, so a crashed game never keeps the folder from the next one.

#include <string>

namespace zt::platform {

class DataFolderLock {
public:
    // Holds nothing.
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the folder (which must exist) for this process, then deletes the unfinished writes
    // in it: with the lock held, no other game can be writing there, and this one has written
    // nothing yet, so each is what a killed run left. A folder another game holds (in this
    // process or another) is not taken, and nothing in it is touched.
    static DataFolderLock Take(const std::string& folder);

    bool Held() const { return fd_ >= 0; }
    // Why the folder was not taken, to follow its name in a sentence: "is in use by another
    // running zentarow", "cannot be locked: ...".
    const std::string& Problem() const { return problem_; }

    static constexpr const char* FileName = "instance.lock";

private:
    int fd_ = -1;
    std::string problem_;
};

} // namespace zt::platform
