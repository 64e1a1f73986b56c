#pragma once

// The device's account on the games server, in a record of its own ("account.dat" in the data
// folder, encrypted like the other records). The token is the account's only key: it is kept
// here and in the requests' Authorization header, and goes into no log line.

#include <cstdint>
#include <optional>
#include <string>

namespace zt {

struct OnlineAccount {
    std::string token;
    std::int64_t id = 0;
    std::string name;

    bool operator==(const OnlineAccount&) const = default;
};

std::string OnlineAccountPath(const std::string& folder);
// Nothing when there is no account yet; a damaged record is logged (without its contents) and
// counts as none.
std::optional<OnlineAccount> LoadOnlineAccount(const std::string& folder, const std::string& key);
// False, logged, when it could not be written.
bool SaveOnlineAccount(const OnlineAccount& account, const std::string& folder,
                       const std::string& key);

} // namespace zt
