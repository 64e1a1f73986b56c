#include "server/api/AnalyticsRoutes.h"

#include "platform/Json.h"
#include "server/api/AnalyticsBatch.h"
#include "server/api/ApiAnswers.h"
#include "server/api/Bearer.h"

namespace zt::server {

void AddAnalyticsRoutes(Router& router, ApiContext& context) {
    router.Add("POST", "/v1/analytics", kJsonBodyLimits.maxBytes,
               [&context](const HttpRequest& request, const PathParameters&) {
                   return PostAnalytics(context, request);
               });
}

HttpResponse PostAnalytics(ApiContext& context, const HttpRequest& request) {
    Answered<platform::Json> body = ReadJsonBody(request, kJsonBodyLimits);
    if (HttpResponse* answer = AnswerOf(body)) {
        return std::move(*answer);
    }
    auto batch = ReadAnalyticsBatch(std::get<platform::Json>(body));
    if (auto* error = std::get_if<BatchError>(&batch)) {
        return ErrorAnswer(400, error->message);
    }
    const auto& events = std::get<std::vector<AnalyticsEvent>>(batch);
    Answered<Store*> opened = StoreOf(context, request);
    if (HttpResponse* answer = AnswerOf(opened)) {
        return std::move(*answer);
    }
    Store& store = *std::get<Store*>(opened);
    Answered<std::optional<Account>> account = OptionalAccount(context, store, request);
    if (HttpResponse* answer = AnswerOf(account)) {
        return std::move(*answer);
    }
    const std::optional<Account>& who = std::get<std::optional<Account>>(account);
    Answered<Done> stored =
        FromStore(context, request, store.AddAnalyticsEvents(who ? who->id : 0, events));
    if (HttpResponse* answer = AnswerOf(stored)) {
        return std::move(*answer);
    }
    return JsonAnswer({{"accepted", events.size()}});
}

} // namespace zt::server
