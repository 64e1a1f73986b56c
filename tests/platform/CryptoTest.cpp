#include "platform/Crypto.h"

#include "platform/Guid.h"

#include <gtest/gtest.h>
#include <set>

namespace zt::platform {
namespace {

// Takes two digits to a byte, so "2b7e" gives 0x2b and 0x7e. A last digit without a partner is
// dropped, and std::stoi throws on a pair that does not begin with a number.
std::string fromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

// The first block of the CBC-AES128 example of NIST SP 800-38A, F.2.1.
const std::string kNistKey = fromHex("2b7e151628aed2a6abf7158809cf4f3c");
const std::string kNistIv = fromHex("000102030405060708090a0b0c0d0e0f");
const std::string kNistPlain = fromHex("6bc1bee22e409f96e93d7e117393172a");
const std::string kNistCipher = fromHex("7649abac8119b246cee98e9b12e9197d");

TEST(Aes128Cbc, MatchesTheStandardVectorAndAddsAFullPaddingBlock) {
    const auto cipher = EncryptAes128Cbc(kNistKey, kNistIv, kNistPlain);
    ASSERT_TRUE(cipher);
    // 16 bytes of text and a whole block of padding make 32. The standard's example has no
    // padding, so just the first 16 bytes can be compared with it.
    ASSERT_EQ(cipher->size(), 32u);
    EXPECT_EQ(cipher->substr(0, 16), kNistCipher);
    EXPECT_EQ(DecryptAes128Cbc(kNistKey, kNistIv, *cipher), kNistPlain);
}

TEST(Aes128Cbc, PadsEveryLengthToTheNextWholeBlock) {
    // Lengths on both sides of each block border: 15 gives (0 + 1) * 16 = 16 bytes, while 16 gives
    // (1 + 1) * 16 = 32.
    for (const std::size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u}) {
        const std::string plain(length, 'x');
        const auto cipher = EncryptAes128Cbc(kNistKey, kNistIv, plain);
        ASSERT_TRUE(cipher) << length;
        EXPECT_EQ(cipher->size(), (length / 16 + 1) * 16) << length;
        EXPECT_EQ(DecryptAes128Cbc(kNistKey, kNistIv, *cipher), plain) << length;
    }
}

TEST(Aes128Cbc, RefusesUnusableInput) {
    // Empty text encrypts to a single block of padding. That is a valid cipher text, so each case
    // below fails for the one thing it changes.
    const std::string block = *EncryptAes128Cbc(kNistKey, kNistIv, "");
    struct Case {
        const char* name;
        std::string key;
        std::string iv;
        std::string cipher;
    };
    // The wrong key has the right length, so its refusal cannot come from a size check but must
    // come from what the decryption yields.
    const Case cases[] = {
        {"short key", kNistKey.substr(0, 15), kNistIv, block},
        {"32-byte key", kNistKey + kNistKey, kNistIv, block},
        {"short iv", kNistKey, kNistIv.substr(0, 8), block},
        {"empty cipher", kNistKey, kNistIv, ""},
        {"partial block", kNistKey, kNistIv, block.substr(0, 15)},
        {"wrong key", fromHex("000102030405060708090a0b0c0d0e0f"), kNistIv, block},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(DecryptAes128Cbc(c.key, c.iv, c.cipher)) << c.name;
    }
    EXPECT_FALSE(EncryptAes128Cbc(kNistKey.substr(0, 15), kNistIv, "text"));
    EXPECT_FALSE(EncryptAes128Cbc(kNistKey, kNistIv.substr(0, 15), "text"));
}

TEST(Md5, MatchesKnownDigests) {
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5("abc").size(), 16u);
}

TEST(Sha256, MatchesKnownDigests) {
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256("abc").size(), 32u);
}

// RFC 4231's second case (a key shorter than a block) and its sixth (a key longer than a block,
// which HMAC hashes first).
TEST(HmacSha256, MatchesKnownDigests) {
    EXPECT_EQ(ToHex(HmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(ToHex(HmacSha256(std::string(131, '\xaa'),
                               "Test Using Larger Than Block-Size Key - Hash Key First")),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
    EXPECT_EQ(HmacSha256("", "").size(), 32u);
}

TEST(SecureRandomBytes, GivesTheCountAskedForAndNewBytesEachTime) {
    const auto first = SecureRandomBytes(32);
    const auto second = SecureRandomBytes(32);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->size(), 32u);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(SecureRandomBytes(0), std::string());
}

TEST(Guid, IsThirtyTwoLowercaseHexDigitsAndNewEachTime) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const std::string guid = NewGuidN();
        ASSERT_EQ(guid.size(), 32u);
        EXPECT_EQ(guid.find_first_not_of("0123456789abcdef"), std::string::npos) << guid;
        // Without hyphens the version digit follows groups of 8 and 4 digits, which puts it at
        // index 12.
        EXPECT_EQ(guid[12], '4') << guid; // version 4: random
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 100u);
}

} // namespace
} // namespace zt::platform
