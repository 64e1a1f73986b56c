#include "server/api/ServerSecret.h"

#include "platform/Crypto.h"
#include "platform/Files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt::server {
namespace {

constexpr const char* kSecretFile = "server-secret";
constexpr std::size_t kSecretBytes = 32;
constexpr std::size_t kMaxSecretFileBytes = 1024;

std::string systemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// Writes the new secret to a private file of this process and links it to the secret's name:
// the link fails when another process published first, whose secret then stands.
std::variant<std::string, SecretError> publishSecret(const std::string& path) {
    const std::optional<std::string> bytes = platform::SecureRandomBytes(kSecretBytes);
    if (!bytes) {
        return SecretError{"no random bytes for a new server secret"};
    }
    const std::string secret = platform::ToHex(*bytes) + "\n";
    const std::string own = path + ".new-" + std::to_string(::getpid());
    const int file = ::open(own.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file < 0) {
        return SecretError{systemError("cannot make " + own)};
    }
    const bool written =
        ::write(file, secret.data(), secret.size()) == static_cast<ssize_t>(secret.size()) &&
        ::fsync(file) == 0;
    ::close(file);
    const bool linked = written && (::link(own.c_str(), path.c_str()) == 0 || errno == EEXIST);
    const std::string failure = linked ? "" : systemError("cannot write " + path);
    ::unlink(own.c_str());
    if (!linked) {
        return SecretError{failure};
    }
    return std::string();
}

std::variant<std::string, SecretError> readSecret(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && (status.st_mode & 077) != 0) {
        return SecretError{path + " may be read by others: make it mode 0600"};
    }
    platform::FileRead read =
        platform::ReadRegularFile(path, kMaxSecretFileBytes, platform::Links::Refuse);
    if (read.outcome != platform::FileRead::Outcome::Read) {
        return SecretError{"cannot read " + path + ": " + read.problem};
    }
    std::string secret = std::move(read.bytes);
    while (!secret.empty() && (secret.back() == '\n' || secret.back() == '\r')) {
        secret.pop_back();
    }
    if (secret.size() < kMinSecretCharacters) {
        return SecretError{path + " holds fewer than 32 characters"};
    }
    return secret;
}

} // namespace

std::variant<std::string, SecretError> FolderSecret(const std::string& dataFolder) {
    const std::string path = dataFolder + "/" + kSecretFile;
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        if (errno != ENOENT) {
            return SecretError{systemError("cannot look at " + path)};
        }
        std::variant<std::string, SecretError> published = publishSecret(path);
        if (auto* error = std::get_if<SecretError>(&published)) {
            return *error;
        }
    }
    return readSecret(path);
}

std::variant<std::string, SecretError> LoadServerSecret(const std::string& dataFolder) {
    const char* given = std::getenv("ZENTAROW_SERVER_SECRET");
    if (given != nullptr && *given != '\0') {
        std::string secret(given);
        if (secret.size() < kMinSecretCharacters) {
            return SecretError{"ZENTAROW_SERVER_SECRET is shorter than 32 characters"};
        }
        return secret;
    }
    return FolderSecret(dataFolder);
}

} // namespace zt::server
