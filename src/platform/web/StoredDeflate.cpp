// The browser edition's zlib stream: the page has no zlib, and a replay is small, so its bytes
// go in stored blocks (RFC 1951's uncompressed blocks) behind zlib's header and Adler-32
// (RFC 1950). Any inflater reads it; the games server's base64 of it is what the page sends.
// Only writing is needed in the page: the server inflates.

#include "platform/Deflate.h"

#include <algorithm>
#include <cstdint>

namespace zt::platform {
namespace {

constexpr std::size_t kMaxStoredBlock = 65535;

std::uint32_t adler32(std::string_view bytes) {
    constexpr std::uint32_t kModulus = 65521;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char c : bytes) {
        a = (a + static_cast<unsigned char>(c)) % kModulus;
        b = (b + a) % kModulus;
    }
    return (b << 16) | a;
}

void appendLittle16(std::string& out, std::size_t value) {
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>((value >> 8) & 0xff);
}

} // namespace

std::string Deflate(std::string_view bytes) {
    std::string stream;
    stream.reserve(bytes.size() + bytes.size() / kMaxStoredBlock * 5 + 11);
    stream += static_cast<char>(0x78); // deflate, 32 KiB window
    stream += static_cast<char>(0x01); // fastest, no dictionary: 0x7801 is a multiple of 31
    std::size_t at = 0;
    do {
        const std::size_t length = std::min(kMaxStoredBlock, bytes.size() - at);
        const bool last = at + length == bytes.size();
        stream += static_cast<char>(last ? 1 : 0); // BFINAL, BTYPE 00: stored
        appendLittle16(stream, length);
        appendLittle16(stream, ~length & 0xffff);
        stream.append(bytes.substr(at, length));
        at += length;
    } while (at < bytes.size());
    const std::uint32_t check = adler32(bytes);
    for (int shift = 24; shift >= 0; shift -= 8) {
        stream += static_cast<char>((check >> shift) & 0xff);
    }
    return stream;
}

} // namespace zt::platform
