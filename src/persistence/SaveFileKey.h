#pragma once

// The key every record file is written and read with. It is a setting of the build
// (ZT_SAVE_FILE_KEY, 16 ASCII characters), so a build for another store or a test build can
// change it without touching the code; a file written under one key reads only under the same.

#include <string_view>

namespace zt {

std::string_view SaveFileKey();

} // namespace zt
