#include "platform/Files.h"

#include "platform/FilesChanged.h"
#include "platform/Log.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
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

// What is at the path instead of a regular file, as the log line says it.
std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "is a folder, not a file";
    }
    if (S_ISFIFO(mode)) {
        return "is a FIFO, not a file";
    }
    if (S_ISSOCK(mode)) {
        return "is a socket, not a file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "is a device, not a file";
    }
    return "is not a regular file";
}

std::string openProblem(int error) {
    switch (error) {
    case ELOOP:
        return "is a symbolic link (refused)";
    case ENXIO:
        return "is a FIFO or a socket, not a file";
    case EISDIR:
        return "is a folder, not a file";
    case ENOENT:
        return "is a link to nothing";
    default:
        return std::string("cannot be opened: ") + std::strerror(error);
    }
}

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

std::atomic<bool> syncedWrites{true};

// Makes a rename inside the folder survive a power cut.
void syncFolder(const std::string& folder) {
    if (!syncedWrites) {
        return;
    }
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

bool PathTaken(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

FileRead ReadRegularFile(const std::string& path, std::size_t maxBytes, Links links) {
    FileRead result;
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer forever.
    const int flags =
        O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (links == Links::Refuse ? O_NOFOLLOW : 0);
    FileDescriptor fd(::open(path.c_str(), flags));
    if (fd.get() < 0) {
        const int error = errno;
        if ((error == ENOENT || error == ENOTDIR) && !PathTaken(path)) {
            return result;
        }
        result.outcome = FileRead::Outcome::Refused;
        result.problem = openProblem(error);
        return result;
    }
    result.outcome = FileRead::Outcome::Refused;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        result.problem = std::string("cannot be examined: ") + std::strerror(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.problem = kindOf(info.st_mode);
        return result;
    }
    if (info.st_size > 0 && static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        result.outcome = FileRead::Outcome::TooLarge;
        result.problem = "is larger than " + std::to_string(maxBytes) + " bytes";
        return result;
    }
    // Read in chunks rather than trusting the size the file reports up front: the content is
    // whatever is really there (a file may grow while it is read).
    std::vector<char> chunk(64 * 1024);
    for (;;) {
        const ssize_t got = ::read(fd.get(), chunk.data(), chunk.size());
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.problem = std::string("cannot be read: ") + std::strerror(errno);
            result.bytes.clear();
            return result;
        }
        if (got == 0) {
            result.outcome = FileRead::Outcome::Read;
            return result;
        }
        if (static_cast<std::size_t>(got) > maxBytes - result.bytes.size()) {
            result.outcome = FileRead::Outcome::TooLarge;
            result.problem = "is larger than " + std::to_string(maxBytes) + " bytes";
            result.bytes.clear();
            return result;
        }
        result.bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
}

std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes,
                                         Links links) {
    FileRead read = ReadRegularFile(path, maxBytes, links);
    if (read.outcome == FileRead::Outcome::Refused || read.outcome == FileRead::Outcome::TooLarge) {
        Log("ReadFile refuses " + path + ": " + read.problem);
    }
    if (read.outcome != FileRead::Outcome::Read) {
        return std::nullopt;
    }
    return std::move(read.bytes);
}

std::optional<std::uintmax_t> RegularFileSize(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::uintmax_t>(info.st_size);
}

std::string AppendToFile(const std::string& path, std::string_view bytes) {
    // Non-blocking: a FIFO without a reader is refused at once instead of holding the game.
    FileDescriptor fd(::open(
        path.c_str(),
        O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK, 0666));
    if (fd.get() < 0) {
        return openProblem(errno);
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        return std::string("cannot be examined: ") + std::strerror(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return kindOf(info.st_mode);
    }
    if (info.st_nlink > 1) {
        return "has other names (a hard link)";
    }
    // Back to blocking writes: a regular file takes them whole.
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    }
    if (!writeAll(fd.get(), bytes) || !fd.close()) {
        return std::string("cannot be written: ") + std::strerror(errno);
    }
    return {};
}

bool SetSyncedWrites(bool synced) {
    return syncedWrites.exchange(synced);
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
    const std::string folder = ParentFolder(path);
    std::string temporary = path + ".tmp-XXXXXX";
    FileDescriptor fd(::mkstemp(temporary.data()));
    if (fd.get() < 0) {
        logSystemError("WriteFile cannot create", temporary, errno);
        return false;
    }
    const bool written = writeAll(fd.get(), bytes) && (!syncedWrites || ::fsync(fd.get()) == 0);
    const int writeError = errno;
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

bool ReplaceFileBy(const std::string& path,
                   const std::function<bool(const std::string& newFile)>& write) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    const std::size_t stemEnd =
        dot != std::string::npos && (slash == std::string::npos || dot > slash + 1) ? dot
                                                                                    : path.size();
    const std::string extension = path.substr(stemEnd);
    std::string temporary = path.substr(0, stemEnd) + ".tmp-XXXXXX" + extension;
    FileDescriptor fd(::mkstemps(temporary.data(), static_cast<int>(extension.size())));
    if (fd.get() < 0) {
        logSystemError("WriteFile cannot create", temporary, errno);
        return false;
    }
    fd.close();
    if (!write(temporary)) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The writer had the file by name: take it only if it still is the plain file made above.
    const std::optional<std::uintmax_t> size = RegularFileSize(temporary);
    if (!size) {
        Log("WriteFile refuses " + temporary + ": it is no longer a regular file");
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        logSystemError("WriteFile cannot replace", path, errno);
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(ParentFolder(path));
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

bool CopyFile(const std::string& source, const std::string& destination, std::size_t maxBytes,
              Links links) {
    const std::optional<std::string> bytes = ReadFileBytes(source, maxBytes, links);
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

bool IsUnfinishedWriteName(std::string_view name) {
    const std::size_t mark = name.rfind(".tmp-");
    constexpr std::size_t kRandom = 6; // the characters mkstemp chose
    if (mark == std::string_view::npos || mark == 0 || name.size() < mark + 5 + kRandom) {
        return false;
    }
    const std::string_view random = name.substr(mark + 5, kRandom);
    const bool chosen = std::all_of(random.begin(), random.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0;
    });
    // WriteFileAtomic's new file ends there; ReplaceFileBy's keeps the target's extension after
    // it, so the encoder still knows the format: one dot and no other.
    const std::string_view extension = name.substr(mark + 5 + kRandom);
    return chosen && (extension.empty() ||
                      (extension.front() == '.' && extension.find('.', 1) == std::string::npos));
}

int RemoveUnfinishedWrites(const std::string& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        return 0; // no folder yet: nothing was written
    }
    int removed = 0;
    for (const std::filesystem::directory_entry& entry : entries) {
        if (!IsUnfinishedWriteName(entry.path().filename().string()) ||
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
