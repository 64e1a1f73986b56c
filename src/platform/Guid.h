#pragma once

// Random GUIDs, written the way the record files expect them.

#include <string>

namespace zt::platform {

// A new random (version 4) GUID as 32 lowercase hexadecimal digits without separators.
std::string NewGuidN();

} // namespace zt::platform
