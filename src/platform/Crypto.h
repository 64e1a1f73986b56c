#pragma once

// The two primitives the record files need, AES-128 in CBC mode with PKCS#7 padding and MD5,
// and the three the games server's secrets need, SHA-256, HMAC-SHA256 and the system's secure
// random bytes.
// Bytes travel in std::string (any byte value, no terminator meaning), the same type the files
// and the JSON text use, so a caller never converts between containers.

#include <optional>
#include <string>
#include <string_view>

namespace zt::platform {

inline constexpr std::size_t kAesKeySize = 16;
inline constexpr std::size_t kAesBlockSize = 16;

// Encrypts with a 16-byte key and a 16-byte IV; the result is padded to whole blocks, so even
// an empty input gives one block. Empty when the key or IV has another length or the cipher
// fails.
std::optional<std::string> EncryptAes128Cbc(std::string_view key, std::string_view iv,
                                            std::string_view plain);

// The inverse; the padding is checked and removed. Empty when the key or IV has another
// length, the input is not whole blocks (or empty), or the padding is wrong.
std::optional<std::string> DecryptAes128Cbc(std::string_view key, std::string_view iv,
                                            std::string_view cipher);

// The 16 raw bytes of the MD5 digest, and the same as 32 lowercase hexadecimal digits.
std::string Md5(std::string_view bytes);
std::string Md5Hex(std::string_view bytes);

// The 32 raw bytes of the SHA-256 digest, and the same as 64 lowercase hexadecimal digits.
std::string Sha256(std::string_view bytes);
std::string Sha256Hex(std::string_view bytes);

// The 32 raw bytes of HMAC-SHA256 of the message under the key (any length of key); empty
// only when the library fails.
std::string HmacSha256(std::string_view key, std::string_view message);

// Count bytes from the system's cryptographic generator; empty when it cannot give them (no
// weaker source stands in: these become secrets).
std::optional<std::string> SecureRandomBytes(std::size_t count);

// Lowercase hexadecimal digits of the bytes, two per byte.
std::string ToHex(std::string_view bytes);

} // namespace zt::platform
