/*
 * Reads, replaces, copies and deletes whole files through POSIX calls, turning errors into results
 * and log lines. WriteFileAtomic is the centre: it fills a new file beside the target, syncs and
 * closes it, renames it over the target, then syncs the folder and tells the hook. CopyFile writes
 * through it, and RemoveUnfinishedWrites looks for the names it gives. A wrapper owns the
 * descriptors, so early returns close them.
 */
#include "platform/Files.h"

#include "platform/FilesChanged.h"
#include "platform/Log.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace zt::platform {
namespace {

// Takes the error as a value, since building the line may change errno before it is used.
void logSystemError(std::string_view what, const std::string& path, int error) {
    std::string line(what);
    line += " ";
    line += path;
    line += ": ";
    line += std::strerror(error);
    Log(line);
}

// Closes the descriptor on every way out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // A copy would close the same descriptor twice, and by then the number may belong to another
    // file.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now so that an error of the close itself can be seen.
    bool close() {
        const int fd = fd_;
        // Cleared before closing so the destructor does not close the number again, even when this
        // close fails.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // A signal came before a byte was written, so the same bytes can be tried again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // write may take fewer bytes than asked: if 4096 of 10000 go out, the loop goes on with
        // the remaining 5904.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes a rename inside the folder survive a power cut.
void syncFolder(const std::string& folder) {
    FileDescriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY));
    if (fd.get() >= 0) {
        ::fsync(fd.get());
    }
}

} // namespace

bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        // A missing file is an ordinary answer, as on a first run, so it is not logged.
        if (errno != ENOENT) {
            logSystemError("ReadFile cannot open", path, errno);
        }
        return std::nullopt;
    }
    struct stat info {};
    // Refuses early by the reported size; when fstat fails or reports 0, the check inside the loop
    // still holds the limit.
    if (::fstat(fd.get(), &info) == 0 && info.st_size > 0 &&
        static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        return std::nullopt;
    }
    // Read in chunks rather than trusting the size the file reports up front: the content is
    // whatever is really there (a file may grow while it is read).
    std::string content;
    std::vector<char> chunk(64 * 1024);
    for (;;) {
        const ssize_t got = ::read(fd.get(), chunk.data(), chunk.size());
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            logSystemError("ReadFile cannot read", path, errno);
            return std::nullopt;
        }
        if (got == 0) {
            return content;
        }
        // Subtracting cannot wrap, because content never grows beyond maxBytes, whereas a sum
        // could overflow at the default limit. With a limit of 100000 and 65536 bytes held, 34464
        // more are taken and 34465 are refused.
        if (static_cast<std::size_t>(got) > maxBytes - content.size()) {
            return std::nullopt;
        }
        content.append(chunk.data(), static_cast<std::size_t>(got));
    }
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
    const std::string folder = ParentFolder(path);
    std::string temporary = path + ".tmp-XXXXXX";
    // Made beside the target because rename works only within one file system. mkstemp gives
    // access to the owner alone, and the file keeps those rights under its final name.
    FileDescriptor fd(::mkstemp(temporary.data()));
    if (fd.get() < 0) {
        logSystemError("WriteFile cannot create", temporary, errno);
        return false;
    }
    // The bytes must reach the disk before the rename, or a power cut could leave the final name
    // on incomplete content.
    const bool written = writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    // Kept now because the close below may change errno.
    const int writeError = errno;
    // The close stands first in the test so that it runs after a failed write too; its own error
    // is logged only when the write succeeded.
    if (!fd.close() || !written) {
        logSystemError("WriteFile cannot write", temporary, written ? errno : writeError);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        logSystemError("WriteFile cannot replace", path, errno);
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(folder);
    NotifyFilesChanged(path, false);
    return true;
}

bool RemoveFile(const std::string& path) {
    if (::unlink(path.c_str()) == 0) {
        NotifyFilesChanged(path, true);
        return true;
    }
    // A file already gone is what the caller wanted, but nothing changed, so the hook is not told.
    if (errno == ENOENT) {
        return true;
    }
    logSystemError("RemoveFile cannot delete", path, errno);
    return false;
}

bool CopyFile(const std::string& source, const std::string& destination) {
    if (!FileExists(source)) {
        return false;
    }
    const std::optional<std::string> bytes = ReadFileBytes(source);
    return bytes && WriteFileAtomic(destination, *bytes);
}

bool CreateFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (std::filesystem::is_directory(path, error)) {
        return true;
    }
    logSystemError("CreateFolder cannot create", path, error ? error.value() : ENOTDIR);
    return false;
}

std::string ParentFolder(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return {};
    }
    // For "/a.dat" the slash is at 0 and cutting there would lose the root, while "/data/a.dat"
    // gives "/data".
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

int RemoveUnfinishedWrites(const std::string& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        return 0; // no folder yet: nothing was written
    }
    int removed = 0;
    for (const std::filesystem::directory_entry& entry : entries) {
        // The name WriteFileAtomic gives its new file: the target's name, ".tmp-" and the six
        // characters mkstemp chose.
        const std::string name = entry.path().filename().string();
        const std::size_t mark = name.rfind(".tmp-");
        // The mark's 5 characters and the 6 chosen ones make 11: "score.dat.tmp-Ab12Cd" has its
        // mark at 9 and a size of 20. A mark at 0 would mean no target name, so such a file is
        // left alone.
        if (mark == std::string::npos || mark == 0 || name.size() != mark + 11 ||
            !entry.is_regular_file(error)) {
            continue;
        }
        if (RemoveFile(entry.path().string())) {
            ++removed;
        }
    }
    return removed;
}

} // namespace zt::platform
