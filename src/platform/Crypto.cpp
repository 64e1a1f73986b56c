#include "platform/Crypto.h"

#include <memory>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

namespace zt::platform {
namespace {

// Lets unique_ptr release the context through OpenSSL's own function, as plain delete must not be
// used on it.
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
struct DigestContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// One pass of the cipher in either direction. OpenSSL pads on encryption and checks and strips
// the padding on decryption by default, which is the PKCS#7 scheme the files use.
std::optional<std::string> runAes128Cbc(bool encrypt, std::string_view key, std::string_view iv,
                                        std::string_view input) {
    // EVP takes bare pointers and reads as many bytes as the cipher needs, so a shorter key or IV
    // would be read past its end.
    if (key.size() != kAesKeySize || iv.size() != kAesBlockSize) {
        return std::nullopt;
    }
    // Padded CBC output is one or more whole blocks, so 0 or 17 bytes cannot be a ciphertext.
    // Encryption takes an input of either size.
    if (!encrypt && (input.empty() || input.size() % kAesBlockSize != 0)) {
        return std::nullopt;
    }
    // Input longer than an int can describe cannot be handed to EVP in one call.
    if (input.size() > static_cast<std::size_t>(INT32_MAX) - kAesBlockSize) {
        return std::nullopt;
    }
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, bytesOf(key),
                                      bytesOf(iv), encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Padding adds 1 to 16 bytes, so one extra block is enough: 20 bytes in become 32 out, within
    // the 36 reserved.
    std::string output(input.size() + kAesBlockSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    if (EVP_CipherUpdate(context.get(), out, &written, bytesOf(input),
                         static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    int last = 0;
    // The last block comes from this call, so it goes after the bytes already written. When
    // decrypting, this is the step that fails on wrong padding, the usual sign of another key or
    // damaged data.
    if (EVP_CipherFinal_ex(context.get(), out + written, &last) != 1) {
        return std::nullopt;
    }
    output.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
    return output;
}

std::string digestOf(const EVP_MD* algorithm, std::string_view bytes) {
    std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!context || EVP_DigestInit_ex(context.get(), algorithm, nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(digest), length);
}

} // namespace

std::optional<std::string> EncryptAes128Cbc(std::string_view key, std::string_view iv,
                                            std::string_view plain) {
    return runAes128Cbc(true, key, iv, plain);
}

std::optional<std::string> DecryptAes128Cbc(std::string_view key, std::string_view iv,
                                            std::string_view cipher) {
    return runAes128Cbc(false, key, iv, cipher);
}

std::string Md5(std::string_view bytes) {
    return digestOf(EVP_md5(), bytes);
}

std::string Md5Hex(std::string_view bytes) {
    return ToHex(Md5(bytes));
}

std::string Sha256(std::string_view bytes) {
    return digestOf(EVP_sha256(), bytes);
}

std::string Sha256Hex(std::string_view bytes) {
    return ToHex(Sha256(bytes));
}

std::string HmacSha256(std::string_view key, std::string_view message) {
    std::string digest(32, '\0');
    unsigned int length = 0;
    // An empty key is handed as a valid pointer: OpenSSL refuses a null one.
    static const unsigned char kNoKey = 0;
    const unsigned char* keyBytes = key.empty() ? &kNoKey : bytesOf(key);
    if (key.size() > static_cast<std::size_t>(INT32_MAX) ||
        HMAC(EVP_sha256(), keyBytes, static_cast<int>(key.size()), bytesOf(message), message.size(),
             reinterpret_cast<unsigned char*>(digest.data()), &length) == nullptr ||
        length != digest.size()) {
        return {};
    }
    return digest;
}

std::optional<std::string> SecureRandomBytes(std::size_t count) {
    if (count > static_cast<std::size_t>(INT32_MAX)) {
        return std::nullopt;
    }
    std::string bytes(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1) {
        return std::nullopt;
    }
    return bytes;
}

std::string ToHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // A plain char may be negative and would give a negative index. As unsigned, 0xAF splits
        // into 10 and 15, which gives "af".
        const auto byte = static_cast<unsigned char>(c);
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 0x0f]);
    }
    return hex;
}

} // namespace zt::platform
