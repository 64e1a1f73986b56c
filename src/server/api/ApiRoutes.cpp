#include "server/api/ApiRoutes.h"

#include "server/api/AccountHandlers.h"
#include "server/api/AchievementHandlers.h"
#include "server/api/ApiAnswers.h"
#include "server/api/Bearer.h"
#include "server/api/DailyHandlers.h"
#include "server/api/GameHandlers.h"
#include "server/api/NameReportHandlers.h"
#include "server/api/SaveHandlers.h"
#include "server/api/ScoreHandlers.h"

namespace zt::server {
namespace {

using Handler = HttpResponse (*)(ApiContext&, const HttpRequest&);

struct PlainRoute {
    const char* method;
    const char* pattern;
    std::size_t maxBodyBytes;
    Handler handle;
    bool submission = false; // counted against the sender's submission limits
};

constexpr std::size_t kJsonBody = kJsonBodyLimits.maxBytes;

constexpr PlainRoute kRoutes[] = {
    {"POST", "/v1/accounts", kJsonBody, PostAccounts},
    {"GET", "/v1/me", 0, GetMe},
    {"PUT", "/v1/me/name", kJsonBody, PutMyName},
    {"POST", "/v1/me/transfer-code", kJsonBody, PostTransferCode},
    {"POST", "/v1/transfer", kJsonBody, PostTransfer},
    {"POST", "/v1/scores", kJsonBody, PostScores, true},
    {"POST", "/v1/games", kGameBodyLimits.maxBytes, PostGame, true},
    {"GET", "/v1/games", 0, GetGames},
    {"POST", "/v1/reports/name", kJsonBody, PostNameReport},
    {"POST", "/v1/achievements", kJsonBody, PostAchievements},
    {"GET", "/v1/achievements", 0, GetAchievements},
    {"GET", "/v1/save", 0, GetSave},
    {"PUT", "/v1/save", kSaveBodyLimits.maxBytes, PutSave},
    {"GET", "/v1/daily", 0, GetDaily},
    {"GET", "/v1/health", 0, GetHealth},
};

// The account's bucket is keyed by its token's hash, so the limit is taken before the store is
// asked who sends: a flood costs no query. A wrong token only drains a bucket of its own.
HttpResponse limitedSubmission(ApiContext& context, const HttpRequest& request, Handler handle) {
    const std::optional<std::string> token = BearerToken(request);
    const std::optional<std::int64_t> wait =
        context.submissions.Take(request.remoteAddress, token ? SecretHash(*token) : std::string(),
                                 static_cast<double>(context.now()));
    if (!wait) {
        return handle(context, request);
    }
    HttpResponse refused =
        ErrorAnswer(429, "too many games sent: send again in " + std::to_string(*wait) + " s");
    refused.headers.emplace_back("Retry-After", std::to_string(*wait));
    return refused;
}

} // namespace

void AddApiRoutes(Router& router, ApiContext& context) {
    for (const PlainRoute& route : kRoutes) {
        router.Add(route.method, route.pattern, route.maxBodyBytes,
                   [&context, handle = route.handle, submission = route.submission](
                       const HttpRequest& request, const PathParameters&) {
                       return submission ? limitedSubmission(context, request, handle)
                                         : handle(context, request);
                   });
    }
    router.Add("GET", "/v1/boards/{mode}/{value}", 0,
               [&context](const HttpRequest& request, const PathParameters& parameters) {
                   return GetBoard(context, request, parameters.Get("mode"),
                                   parameters.Get("value"));
               });
}

HttpResponse GetHealth(ApiContext& context, const HttpRequest& request) {
    Answered<Store*> store = StoreOf(context, request);
    if (HttpResponse* answer = AnswerOf(store)) {
        return std::move(*answer);
    }
    platform::Json json = platform::Json::object();
    json["ok"] = true;
    json["database"] = context.settings.databaseKind;
    return JsonAnswer(json);
}

} // namespace zt::server
