#include "server/api/TransferCode.h"

#include "platform/Crypto.h"

namespace zt::server {
namespace {

constexpr std::size_t kCodeLength = 8;

} // namespace

std::optional<std::string> NewTransferCode() {
    // Bytes past the largest multiple of the alphabet's size are drawn again, so every
    // character is equally likely.
    const std::size_t alphabet = kTransferCodeAlphabet.size();
    const std::size_t usable = 256 - 256 % alphabet;
    std::string code;
    for (int draws = 0; code.size() < kCodeLength && draws < 16; ++draws) {
        const std::optional<std::string> bytes = platform::SecureRandomBytes(kCodeLength);
        if (!bytes) {
            return std::nullopt;
        }
        for (const char c : *bytes) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < usable && code.size() < kCodeLength) {
                code.push_back(kTransferCodeAlphabet[byte % alphabet]);
            }
        }
    }
    if (code.size() < kCodeLength) {
        return std::nullopt;
    }
    return code.substr(0, 4) + "-" + code.substr(4);
}

std::optional<std::string> NormalTransferCode(std::string_view typed) {
    std::string code;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        char c = typed[i];
        if ((c == '-' || c == ' ') && i == 4 && code.size() == 4) {
            continue;
        }
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        if (kTransferCodeAlphabet.find(c) == std::string_view::npos || code.size() == kCodeLength) {
            return std::nullopt;
        }
        code.push_back(c);
    }
    if (code.size() != kCodeLength) {
        return std::nullopt;
    }
    return code;
}

} // namespace zt::server
