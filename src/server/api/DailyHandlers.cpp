#include "server/api/DailyHandlers.h"

#include "server/api/ApiAnswers.h"
#include "server/api/Bearer.h"
#include "server/api/DailySeeds.h"
#include "server/api/DayRange.h"
#include "server/store/PeriodDays.h"

namespace zt::server {
namespace {

platform::Json dayJson(const ApiContext& context, std::int64_t day, std::int64_t now) {
    platform::Json json = platform::Json::object();
    json["day"] = day;
    json["date"] = IsoDay(day);
    platform::Json seeds = platform::Json::array();
    for (std::uint64_t seed : DailySeeds(context.settings.serverSecret, day)) {
        seeds.push_back(seed);
    }
    json["seeds"] = std::move(seeds);
    json["endsIn"] = DayStartSeconds(day + 1) - now;
    return json;
}

} // namespace

HttpResponse GetDaily(ApiContext& context, const HttpRequest& request) {
    const std::int64_t now = context.now();
    const std::int64_t today = DayNumber(now);
    platform::Json json = dayJson(context, today, now);
    json["next"] = dayJson(context, today + 1, now);
    // With a token, which of today's challenges the account has tried: a device that lost its
    // own record still knows its next try is practice.
    if (!request.Header("authorization").empty()) {
        Answered<Store*> opened = StoreOf(context, request);
        if (HttpResponse* answer = AnswerOf(opened)) {
            return std::move(*answer);
        }
        Store& store = *std::get<Store*>(opened);
        Answered<std::optional<Account>> account = OptionalAccount(context, store, request);
        if (HttpResponse* answer = AnswerOf(account)) {
            return std::move(*answer);
        }
        if (const std::optional<Account>& me = std::get<std::optional<Account>>(account)) {
            Answered<std::vector<std::int32_t>> tried =
                FromStore(context, request, store.DailyTries(me->id, today));
            if (HttpResponse* answer = AnswerOf(tried)) {
                return std::move(*answer);
            }
            json["tried"] = std::get<std::vector<std::int32_t>>(tried);
        }
    }
    return JsonAnswer(json);
}

} // namespace zt::server
