#include "server/api/AccountHandlers.h"

#include "platform/Log.h"
#include "server/api/AccountName.h"
#include "server/api/ApiAnswers.h"
#include "server/api/Bearer.h"
#include "server/api/NameWords.h"
#include "server/api/RequestFields.h"
#include "server/api/TransferCode.h"

namespace zt::server {
namespace {

platform::Json accountJson(const Account& account) {
    platform::Json json = platform::Json::object();
    json["id"] = account.id;
    json["name"] = account.name;
    return json;
}

platform::Json accountAnswer(const Account& account) {
    platform::Json json = platform::Json::object();
    json["account"] = accountJson(account);
    return json;
}

HttpResponse noRandomBytes(const HttpRequest& request) {
    platform::Log("server: " + request.method + " " + request.path +
                  ": the system's random source gave no bytes");
    return ErrorAnswer(500, "the server could not make a secret: send again later");
}

// The name of a body, checked: 400 when it is not a usable name.
Answered<std::string> readName(const ApiContext& context, const platform::Json& body) {
    std::string name;
    // Bytes bound the text before its characters are counted: 16 code points are 64 bytes.
    std::string error = ReadText(body, "name", 4 * kNameMaxCharacters, name);
    if (error.find("longer than") != std::string::npos) {
        error = "the name is longer than 16 characters";
    }
    if (error.empty()) {
        error = CheckAccountName(name);
    }
    if (error.empty()) {
        error = CheckNameWords(name, context.settings.nameWords);
    }
    if (!error.empty()) {
        return ErrorAnswer(400, error);
    }
    return name;
}

} // namespace

HttpResponse PostAccounts(ApiContext& context, const HttpRequest& request) {
    std::string name;
    if (!request.body.empty()) {
        Answered<platform::Json> body = ReadJsonBody(request, kJsonBodyLimits);
        if (HttpResponse* answer = AnswerOf(body)) {
            return std::move(*answer);
        }
        const platform::Json& json = std::get<platform::Json>(body);
        if (json.contains("name") && !json["name"].is_null()) {
            Answered<std::string> read = readName(context, json);
            if (HttpResponse* answer = AnswerOf(read)) {
                return std::move(*answer);
            }
            name = std::get<std::string>(read);
        }
    }
    Answered<Store*> store = StoreOf(context, request);
    if (HttpResponse* answer = AnswerOf(store)) {
        return std::move(*answer);
    }
    const std::optional<std::string> token = NewToken();
    if (!token) {
        return noRandomBytes(request);
    }
    Answered<Account> account =
        FromStore(context, request,
                  std::get<Store*>(store)->CreateAccount(SecretHash(*token), name, context.now()));
    if (HttpResponse* answer = AnswerOf(account)) {
        return std::move(*answer);
    }
    platform::Json json = accountAnswer(std::get<Account>(account));
    json["token"] = *token;
    return JsonAnswer(json, 201);
}

HttpResponse GetMe(ApiContext& context, const HttpRequest& request) {
    Answered<SignedIn> signedIn = SignIn(context, request);
    if (HttpResponse* answer = AnswerOf(signedIn)) {
        return std::move(*answer);
    }
    return JsonAnswer(accountAnswer(std::get<SignedIn>(signedIn).account));
}

HttpResponse PutMyName(ApiContext& context, const HttpRequest& request) {
    Answered<SignedIn> signedIn = SignIn(context, request);
    if (HttpResponse* answer = AnswerOf(signedIn)) {
        return std::move(*answer);
    }
    Answered<platform::Json> body = ReadJsonBody(request, kJsonBodyLimits);
    if (HttpResponse* answer = AnswerOf(body)) {
        return std::move(*answer);
    }
    Answered<std::string> name = readName(context, std::get<platform::Json>(body));
    if (HttpResponse* answer = AnswerOf(name)) {
        return std::move(*answer);
    }
    auto& [store, account] = std::get<SignedIn>(signedIn);
    Answered<Done> done =
        FromStore(context, request, store->SetName(account.id, std::get<std::string>(name)));
    if (HttpResponse* answer = AnswerOf(done)) {
        return std::move(*answer);
    }
    account.name = std::get<std::string>(name);
    return JsonAnswer(accountAnswer(account));
}

HttpResponse PostTransferCode(ApiContext& context, const HttpRequest& request) {
    Answered<SignedIn> signedIn = SignIn(context, request);
    if (HttpResponse* answer = AnswerOf(signedIn)) {
        return std::move(*answer);
    }
    const std::optional<std::string> code = NewTransferCode();
    if (!code) {
        return noRandomBytes(request);
    }
    auto& [store, account] = std::get<SignedIn>(signedIn);
    const std::string hash = SecretHash(*NormalTransferCode(*code));
    Answered<Done> done =
        FromStore(context, request,
                  store->AddTransferCode(account.id, hash, context.now() + kTransferCodeSeconds));
    if (HttpResponse* answer = AnswerOf(done)) {
        return std::move(*answer);
    }
    platform::Json json = platform::Json::object();
    json["code"] = *code;
    json["expiresIn"] = kTransferCodeSeconds;
    return JsonAnswer(json, 201);
}

HttpResponse PostTransfer(ApiContext& context, const HttpRequest& request) {
    Answered<platform::Json> body = ReadJsonBody(request, kJsonBodyLimits);
    if (HttpResponse* answer = AnswerOf(body)) {
        return std::move(*answer);
    }
    std::string typed;
    if (std::string error = ReadText(std::get<platform::Json>(body), "code", 64, typed);
        !error.empty()) {
        return ErrorAnswer(400, error);
    }
    constexpr std::string_view kNoSuchCode = "no such code: it may have been used or expired";
    const std::optional<std::string> code = NormalTransferCode(typed);
    if (!code) {
        return ErrorAnswer(404, kNoSuchCode);
    }
    Answered<Store*> store = StoreOf(context, request);
    if (HttpResponse* answer = AnswerOf(store)) {
        return std::move(*answer);
    }
    const std::optional<std::string> token = NewToken();
    if (!token) {
        return noRandomBytes(request);
    }
    Answered<std::optional<Account>> account =
        FromStore(context, request,
                  std::get<Store*>(store)->TakeTransferCode(SecretHash(*code), context.now(),
                                                            SecretHash(*token)));
    if (HttpResponse* answer = AnswerOf(account)) {
        return std::move(*answer);
    }
    const std::optional<Account>& moved = std::get<std::optional<Account>>(account);
    if (!moved) {
        return ErrorAnswer(404, kNoSuchCode);
    }
    platform::Json json = accountAnswer(*moved);
    json["token"] = *token;
    return JsonAnswer(json);
}

} // namespace zt::server
