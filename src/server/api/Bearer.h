#pragma once

// Who sends a request: the account named by the secret token in "Authorization: Bearer TOKEN".
// Only the token's SHA-256 hash is stored and looked up; the token itself is never logged. A
// missing token and a wrong one get the same answer, so the answer tells a guesser nothing.

#include "server/api/ApiAnswers.h"
#include "server/store/Store.h"

#include <optional>
#include <string>
#include <string_view>

namespace zt::server {

// A token is 32 random bytes as 64 lowercase hexadecimal digits.
inline constexpr std::size_t kTokenDigits = 64;

// A new token from the system's secure random source; none when the source gives no bytes.
std::optional<std::string> NewToken();

// The token of the Authorization header, or empty when there is none or it is not a bearer
// token of the right form.
std::optional<std::string> BearerToken(const HttpRequest& request);

// What the store keeps of a token or a transfer code: its SHA-256 as hexadecimal digits.
std::string SecretHash(std::string_view secret);

// The request's account, or 401 (missing or wrong token) or 503.
Answered<Account> RequireAccount(ApiContext& context, Store& store, const HttpRequest& request);

// The same for a request that may come without a token: none without an Authorization header,
// 401 with one that names no account.
Answered<std::optional<Account>> OptionalAccount(ApiContext& context, Store& store,
                                                 const HttpRequest& request);

// The worker's store and the request's account together: what most handlers start from.
struct SignedIn {
    Store* store = nullptr;
    Account account;
};
Answered<SignedIn> SignIn(ApiContext& context, const HttpRequest& request);

} // namespace zt::server
