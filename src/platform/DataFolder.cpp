/*
 * Chooses the folder for the process's files, remembers it in one static slot and can test whether
 * a folder is writable. DataFolder fills the slot on first use through ResolveDataFolder and
 * SetDataFolder; later calls return the stored value until it is set again or forgotten. The slot
 * has no lock, so a call that changes it must not run beside another that uses it.
 */
#include "platform/DataFolder.h"

#include "platform/Files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zt::platform {
namespace {

constexpr const char* kFolderName = "zentarow";

std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset, so callers may use front() on a result
    // without checking its length.
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

std::string homeFolder() {
    if (auto home = environment("HOME")) {
        return *home;
    }
    // No HOME (a service or a stripped environment): ask the password database.
    std::vector<char> buffer(16 * 1024);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 even when no entry matches, so found is checked as well. The strings of
    // the entry lie in buffer, so the path is copied into the result before buffer goes away.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && *found->pw_dir != '\0') {
        return found->pw_dir;
    }
    return ".";
}

std::optional<std::string>& currentFolder() {
    static std::optional<std::string> folder;
    return folder;
}

} // namespace

std::string ResolveDataFolder(std::optional<std::string> option) {
    if (option && !option->empty()) {
        return *option;
    }
    if (auto fromEnvironment = environment("ZENTAROW_DATA_DIR")) {
        return *fromEnvironment;
    }
    // The base directory rules ignore a relative XDG_DATA_HOME.
    if (auto xdg = environment("XDG_DATA_HOME"); xdg && xdg->front() == '/') {
        return *xdg + "/" + kFolderName;
    }
    return homeFolder() + "/.local/share/" + kFolderName;
}

void SetDataFolder(std::string folder) {
    // Has to come before the move below, which gives the string's content away.
    CreateFolder(folder);
    currentFolder() = std::move(folder);
}

std::optional<std::string> CurrentDataFolder() {
    return currentFolder();
}

void ForgetDataFolder() {
    currentFolder().reset();
}

std::optional<std::string> DataFolderProblem(const std::string& folder) {
    if (folder.empty()) {
        return "has no name";
    }
    std::error_code error;
    const auto status = std::filesystem::status(folder, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        return "is not a folder";
    }
    if (!std::filesystem::exists(status)) {
        std::filesystem::create_directories(folder, error);
        if (error || !std::filesystem::is_directory(folder, error)) {
            return "cannot be created: " + (error ? error.message() : std::string("not a folder"));
        }
    }
    // Named like an unfinished write, so a kill between the two steps leaves nothing for good.
    std::string probe = folder + "/probe.tmp-XXXXXX";
    // mkstemp fills in the six X in place and opens only a file that did not exist, so the probe
    // cannot overwrite one already there.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        return std::string("cannot be written: ") + std::strerror(errno);
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return std::nullopt;
}

const std::string& DataFolder() {
    if (!currentFolder()) {
        SetDataFolder(ResolveDataFolder(std::nullopt));
    }
    // The reference points into the slot, so a caller that keeps the path across SetDataFolder or
    // ForgetDataFolder needs its own copy.
    return *currentFolder();
}

} // namespace zt::platform
