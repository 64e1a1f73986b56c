/*
 * Uses a named folder as given, without creating or checking it, or makes a new one, and owned_
 * records which, so the destructor deletes only what was made here.
 */
#include "app/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace zt::app {

TemporaryFolder::TemporaryFolder(const std::string& given, std::string_view prefix) {
    if (!given.empty()) {
        path_ = given;
        return;
    }
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp writes the final name into pattern itself.
    if (!error && ::mkdtemp(pattern.data()) != nullptr) {
        path_ = pattern;
        owned_ = true;
    }
}

TemporaryFolder::~TemporaryFolder() {
    if (owned_) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
}

} // namespace zt::app
