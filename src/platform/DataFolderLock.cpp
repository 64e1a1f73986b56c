#include "platform/DataFolderLock.h"

#include "platform/Files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zt::platform {

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), problem_(std::move(other.problem_)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
        problem_ = std::move(other.problem_);
    }
    return *this;
}

DataFolderLock DataFolderLock::Take(const std::string& folder) {
    DataFolderLock lock;
    const std::string path = folder + "/" + FileName;
    // Not inherited by a program the game starts (a browser, a notifier), which would otherwise
    // keep the folder locked after the game has ended. Never followed through a link, and a
    // FIFO in its place cannot block the open.
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        lock.problem_ = std::string("cannot be locked: ") + std::strerror(errno);
        return lock;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        lock.problem_ = std::string("cannot be locked: ") + FileName + " is not a file";
        return lock;
    }
    // Each open of the file is a lock of its own, so a second take in this same process is
    // refused as another process's would be.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        lock.problem_ = error == EWOULDBLOCK
                            ? std::string("is in use by another running zentarow")
                            : std::string("cannot be locked: ") + std::strerror(error);
        return lock;
    }
    lock.fd_ = fd;
    RemoveUnfinishedWrites(folder);
    return lock;
}

} // namespace zt::platform
