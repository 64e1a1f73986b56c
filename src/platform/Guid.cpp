#include "platform/Guid.h"

#include "platform/Crypto.h"

#include <array>
#include <openssl/rand.h>
#include <random>
#include <string_view>

namespace zt::platform {

std::string NewGuidN() {
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        // The system generator only fails when the process cannot reach any entropy; a GUID
        // here is an IV, not a secret, so the standard library's device is good enough then.
        std::random_device device;
        for (auto& byte : bytes) {
            byte = static_cast<unsigned char>(device());
        }
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40); // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80); // RFC 4122 variant
    return ToHex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace zt::platform
