#include "persistence/FileAESCrypter.h"

#include "platform/Crypto.h"
#include "platform/Files.h"
#include "platform/Guid.h"
#include "platform/Log.h"

namespace zt {
namespace {

constexpr std::size_t kCountSize = 4;

void appendCount(std::string& out, std::size_t count) {
    const auto value = static_cast<std::uint32_t>(count);
    // Writes the lowest byte first whatever the machine's own byte order, so a count of 16 becomes
    // the bytes 16, 0, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xff));
    }
}

// Takes one count and the bytes it announces from the front of `rest`. Fails on a short
// file or a negative count, so nothing is ever taken beyond the bytes really there.
bool takeCounted(std::string_view& rest, std::string_view& field) {
    if (rest.size() < kCountSize) {
        return false;
    }
    std::uint32_t raw = 0;
    for (std::size_t i = 0; i < kCountSize; ++i) {
        // The step through unsigned char matters where char is signed: a byte of 0x80 or more
        // would otherwise be sign-extended and set all the higher bits of raw.
        raw |= static_cast<std::uint32_t>(static_cast<unsigned char>(rest[i])) << (8 * i);
    }
    rest.remove_prefix(kCountSize);
    const auto count = static_cast<std::int32_t>(raw);
    // The sign is tested first, because a negative count cast to size_t would be huge. A count
    // equal to the remaining size is allowed and leaves rest empty.
    if (count < 0 || static_cast<std::size_t>(count) > rest.size()) {
        return false;
    }
    // The field is a view into the caller's bytes, not a copy, so those bytes must outlive it.
    field = rest.substr(0, static_cast<std::size_t>(count));
    rest.remove_prefix(field.size());
    return true;
}

} // namespace

bool FileAESCrypter::EncryptToFile(std::string_view text, const std::string& savePath,
                                   std::string_view key) {
    std::string iv;
    std::string cipher;
    // Encryption comes before any work on the disk, so an unusable key neither creates a folder
    // nor touches an existing file.
    if (!EncryptAes(text, iv, cipher, key)) {
        return false;
    }
    // An existing file proves that its folder exists, so the folder is looked at only for a first
    // save. A path without a folder part skips the creation.
    if (!platform::FileExists(savePath)) {
        const std::string folder = platform::ParentFolder(savePath);
        if (!folder.empty() && !platform::CreateFolder(folder)) {
            return false;
        }
    }
    return platform::WriteFileAtomic(savePath, MakeContainer(iv, cipher));
}

FileAESCrypter::Status FileAESCrypter::DecryptFromFile(std::string& output,
                                                       const std::string& savePath,
                                                       std::string_view key, std::size_t maxBytes) {
    output.clear();
    const platform::FileRead read =
        platform::ReadRegularFile(savePath, maxBytes, platform::Links::Refuse);
    switch (read.outcome) {
    case platform::FileRead::Outcome::Missing:
        return Status::NotExist;
    case platform::FileRead::Outcome::TooLarge:
        platform::Log("DecryptFromFile exception error");
        return Status::Crash;
    case platform::FileRead::Outcome::Refused:
        // Something is there that is not a record file: damage, which the backup may repair.
        platform::Log("DecryptFromFile exception error: " + savePath + " " + read.problem);
        return Status::Crash;
    case platform::FileRead::Outcome::Read:
        break;
    }
    return DecryptContainer(read.bytes, output, key);
}

FileAESCrypter::Status FileAESCrypter::DecryptContainer(std::string_view fileBytes,
                                                        std::string& output, std::string_view key) {
    output.clear();
    std::string_view rest = fileBytes;
    std::string_view iv;
    std::string_view cipher;
    // The order of the two calls is the order of the fields in the file. An IV of 16 and a
    // ciphertext of 32 need exactly 4 + 16 + 4 + 32 = 56 bytes; a 57th leaves rest non-empty and
    // gives Crash.
    if (!takeCounted(rest, iv) || !takeCounted(rest, cipher) || !rest.empty()) {
        platform::Log("DecryptFromFile exception error");
        return Status::Crash;
    }
    std::string plain;
    if (!DecryptAes(cipher, iv, plain, key)) {
        return Status::Crash;
    }
    output = std::move(plain);
    return Status::Exist;
}

std::string FileAESCrypter::MakeContainer(std::string_view iv, std::string_view cipher) {
    std::string bytes;
    bytes.reserve(2 * kCountSize + iv.size() + cipher.size());
    appendCount(bytes, iv.size());
    bytes.append(iv);
    appendCount(bytes, cipher.size());
    bytes.append(cipher);
    return bytes;
}

bool FileAESCrypter::EncryptAes(std::string_view source, std::string& iv, std::string& encrypted,
                                std::string_view key) {
    // As many IV characters as the key has: the first 16 digits of a new GUID.
    iv = platform::NewGuidN().substr(0, key.size());
    // The IV is handed back to the caller even though it is not secret, because decryption needs
    // the same one; MakeContainer stores it beside the ciphertext.
    std::optional<std::string> cipher = platform::EncryptAes128Cbc(key, iv, source);
    if (!cipher) {
        platform::Log("EncryptAes Error");
        encrypted.clear();
        return false;
    }
    encrypted = std::move(*cipher);
    return true;
}

bool FileAESCrypter::DecryptAes(std::string_view source, std::string_view iv,
                                std::string& decrypted, std::string_view key) {
    std::optional<std::string> plain = platform::DecryptAes128Cbc(key, iv, source);
    if (!plain) {
        platform::Log("DecryptAes Error");
        decrypted.clear();
        return false;
    }
    decrypted = std::move(*plain);
    return true;
}

void FileAESCrypter::RemoveFile(const std::string& path) {
    platform::RemoveFile(path);
}

bool FileAESCrypter::FileCopy(const std::string& source, const std::string& destination) {
    return platform::CopyFile(source, destination, MaxFileBytes, platform::Links::Refuse);
}

} // namespace zt
