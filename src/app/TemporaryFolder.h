#pragma once

// A data folder for a run that must not touch the player's own: the folder the player named,
// kept afterwards, or else a new folder in the system's temporary folder, removed with this
// object.

#include <string>
#include <string_view>

namespace zt::app {

class TemporaryFolder {
public:
    // given empty: a new folder named <prefix>-XXXXXX in the temporary folder.
    TemporaryFolder(const std::string& given, std::string_view prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // Empty when no folder could be made.
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    bool owned_ = false;
};

} // namespace zt::app
