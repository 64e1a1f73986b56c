#include "services/PicturesFolder.h"

#include "platform/Files.h"
#include "platform/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace zt {
namespace {

// The bytes go to a private temporary file first, which is then linked under its name: link
// refuses a name that exists, so no picture is ever replaced, and a copy cut short never shows
// under a picture's name.
enum class Placed { Done, NameTaken, Failed };

// The mode a new file gets from open(2) with 0666: mkstemp makes its file private, but a saved
// picture is the player's, to be read as their other pictures are.
mode_t pictureMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

Placed placeExclusively(const std::string& bytes, const std::string& target) {
    std::string temporary = target + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        platform::Log("Save image: cannot write in " + platform::ParentFolder(target) + ": " +
                      std::strerror(errno));
        return Placed::Failed;
    }
    (void)fchmod(fd, pictureMode());
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    const bool complete = written == bytes.size() && fsync(fd) == 0;
    close(fd);
    Placed result = Placed::Failed;
    if (!complete) {
        platform::Log("Save image: the copy could not be written: " +
                      std::string(std::strerror(errno)));
    } else if (link(temporary.c_str(), target.c_str()) == 0) {
        result = Placed::Done;
    } else if (errno == EEXIST) {
        result = Placed::NameTaken;
    } else {
        platform::Log("Save image: cannot name the copy " + target + ": " + std::strerror(errno));
    }
    unlink(temporary.c_str());
    return result;
}

} // namespace

std::string SharedPicturesFolder() {
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures) {
        return std::string(pictures) + "/Zentarow";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::string(home) + "/Pictures/Zentarow";
    }
    return {};
}

std::string SharedPictureName(std::tm localTime, const std::string& extension) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &localTime);
    return std::string("Zentarow-") + stamp + extension;
}

std::optional<std::string> SaveSharedPicture(const std::string& imagePath,
                                             const std::string& folder, std::time_t now) {
    if (folder.empty()) {
        platform::Log("Save image: no pictures folder ($XDG_PICTURES_DIR and $HOME are unset)");
        return std::nullopt;
    }
    const std::optional<std::string> bytes =
        platform::ReadFileBytes(imagePath, kMaxSharedPictureBytes, platform::Links::Refuse);
    if (!bytes) {
        platform::Log("Save image: the image " + imagePath + " cannot be read");
        return std::nullopt;
    }
    if (!platform::CreateFolder(folder)) {
        platform::Log("Save image: the folder " + folder + " cannot be made");
        return std::nullopt;
    }
    std::tm local{};
    localtime_r(&now, &local);
    const std::string extension = std::filesystem::path(imagePath).extension().string();
    const std::string name = SharedPictureName(local, extension);
    const std::string stem = name.substr(0, name.size() - extension.size());
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        const std::string target =
            folder + "/" + (attempt == 1 ? name : stem + "-" + std::to_string(attempt) + extension);
        switch (placeExclusively(*bytes, target)) {
        case Placed::Done:
            return target;
        case Placed::Failed:
            return std::nullopt;
        case Placed::NameTaken:
            break;
        }
    }
    platform::Log("Save image: every name for this second is taken in " + folder);
    return std::nullopt;
}

} // namespace zt
