#pragma once

// The server's own secret, from which the daily seeds are drawn: ZENTAROW_SERVER_SECRET, else
// the file "server-secret" in the data folder, made once with fresh random bytes (mode 0600) by
// the first process that needs it. Every server and verifier of one database must share it: on
// one machine they share the data folder; across machines, set the variable. There is no
// built-in secret: a server that can find or make none does not start.

#include <string>
#include <variant>

namespace zt::server {

inline constexpr std::size_t kMinSecretCharacters = 32;

struct SecretError {
    std::string message;
};

// The secret as the environment gives it, or the data folder's (made when absent).
std::variant<std::string, SecretError> LoadServerSecret(const std::string& dataFolder);

// The data folder's secret alone, made when absent; two processes starting at once end with
// the same one.
std::variant<std::string, SecretError> FolderSecret(const std::string& dataFolder);

} // namespace zt::server
