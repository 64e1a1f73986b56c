#include "server/api/NameReportHandlers.h"

#include "server/api/ApiAnswers.h"
#include "server/api/Bearer.h"
#include "server/api/RequestFields.h"

#include <limits>

namespace zt::server {

HttpResponse PostNameReport(ApiContext& context, const HttpRequest& request) {
    Answered<SignedIn> signedIn = SignIn(context, request);
    if (HttpResponse* answer = AnswerOf(signedIn)) {
        return std::move(*answer);
    }
    Answered<platform::Json> body = ReadJsonBody(request, kJsonBodyLimits);
    if (HttpResponse* answer = AnswerOf(body)) {
        return std::move(*answer);
    }
    std::int64_t reported = 0;
    if (std::string error = ReadInteger(std::get<platform::Json>(body), "accountId", 1,
                                        std::numeric_limits<std::int64_t>::max(), reported);
        !error.empty()) {
        return ErrorAnswer(400, error);
    }
    auto& [store, account] = std::get<SignedIn>(signedIn);
    if (reported == account.id) {
        return ErrorAnswer(400, "a player cannot report their own name");
    }
    Answered<std::optional<Account>> found =
        FromStore(context, request, store->AccountById(reported));
    if (HttpResponse* answer = AnswerOf(found)) {
        return std::move(*answer);
    }
    if (!std::get<std::optional<Account>>(found)) {
        return ErrorAnswer(404, "no such account");
    }
    Answered<Done> done = FromStore(
        context, request, store->AddNameReport(NameReport{account.id, reported, context.now()}));
    if (HttpResponse* answer = AnswerOf(done)) {
        return std::move(*answer);
    }
    platform::Json json = platform::Json::object();
    json["reported"] = true;
    return JsonAnswer(json);
}

} // namespace zt::server
