#include "server/api/Bearer.h"

#include "platform/Crypto.h"

#include <algorithm>

namespace zt::server {
namespace {

constexpr std::string_view kScheme = "Bearer ";
constexpr std::string_view kUnauthorized = "sign in with the account's token";

bool isLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

} // namespace

std::optional<std::string> NewToken() {
    const std::optional<std::string> bytes = platform::SecureRandomBytes(kTokenDigits / 2);
    if (!bytes) {
        return std::nullopt;
    }
    return platform::ToHex(*bytes);
}

std::optional<std::string> BearerToken(const HttpRequest& request) {
    const std::string header = request.Header("authorization");
    if (header.size() != kScheme.size() + kTokenDigits ||
        header.compare(0, kScheme.size(), kScheme) != 0) {
        return std::nullopt;
    }
    std::string token = header.substr(kScheme.size());
    if (!std::all_of(token.begin(), token.end(), isLowerHex)) {
        return std::nullopt;
    }
    return token;
}

std::string SecretHash(std::string_view secret) {
    return platform::Sha256Hex(secret);
}

Answered<Account> RequireAccount(ApiContext& context, Store& store, const HttpRequest& request) {
    const std::optional<std::string> token = BearerToken(request);
    if (!token) {
        return ErrorAnswer(401, kUnauthorized);
    }
    Answered<std::optional<Account>> found =
        FromStore(context, request, store.AccountByToken(SecretHash(*token)));
    if (HttpResponse* answer = AnswerOf(found)) {
        return std::move(*answer);
    }
    std::optional<Account>& account = std::get<std::optional<Account>>(found);
    if (!account) {
        return ErrorAnswer(401, kUnauthorized);
    }
    return std::move(*account);
}

Answered<std::optional<Account>> OptionalAccount(ApiContext& context, Store& store,
                                                 const HttpRequest& request) {
    if (request.Header("authorization").empty()) {
        return std::optional<Account>();
    }
    Answered<Account> account = RequireAccount(context, store, request);
    if (HttpResponse* answer = AnswerOf(account)) {
        return std::move(*answer);
    }
    return std::optional<Account>(std::move(std::get<Account>(account)));
}

Answered<SignedIn> SignIn(ApiContext& context, const HttpRequest& request) {
    Answered<Store*> store = StoreOf(context, request);
    if (HttpResponse* answer = AnswerOf(store)) {
        return std::move(*answer);
    }
    Answered<Account> account = RequireAccount(context, *std::get<Store*>(store), request);
    if (HttpResponse* answer = AnswerOf(account)) {
        return std::move(*answer);
    }
    return SignedIn{std::get<Store*>(store), std::move(std::get<Account>(account))};
}

} // namespace zt::server
