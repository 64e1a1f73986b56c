#pragma once

// The device's identifier as the game may use it: a random GUID made once for this data folder
// and kept in "device.id" there, so it names one installation and tells nothing about the
// machine.

#include <string>

namespace zt::platform {

// 32 lowercase hexadecimal digits; a fresh one each call when the folder cannot keep it
// (logged).
std::string DeviceUniqueIdentifier();

} // namespace zt::platform
