/*
 * Follows the running program's link in /proc up to its install prefix and returns a resource
 * folder below it.
 */
#include "app/InstalledFolders.h"

#include <system_error>

namespace zt::app {

std::optional<std::filesystem::path> InstalledFolder(const std::filesystem::path& name) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::nullopt;
    }
    // A program at /usr/bin/game climbs to /usr, giving /usr/share/zentarow/<name>.
    std::filesystem::path folder =
        program.parent_path().parent_path() / "share" / "zentarow" / name;
    if (!std::filesystem::is_directory(folder, error)) {
        return std::nullopt;
    }
    return folder;
}

} // namespace zt::app
