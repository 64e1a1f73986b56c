#include "server/api/DailyHandlers.h"

#include "server/api/ApiAnswers.h"
#include "server/api/Bearer.h"
#include "server/api/DailySeeds.h"
#include "server/api/DayRange.h"
#include "server/store/PeriodDays.h"

namespace zt::server {
namespace {

using Seeds = std::array<std::uint64_t, kDailyModes>;

// The day's seeds as the store keeps them issued, so that a verifier accepts a game of them:
// the first issued stands, which is also the one every server draws while the secret stays.
Answered<Seeds> issuedSeeds(ApiContext& context, const HttpRequest& request, Store& store,
                            std::int64_t day) {
    Seeds seeds = DailySeeds(context.settings.serverSecret, day);
    for (std::int32_t mode = 0; mode < kDailyModes; ++mode) {
        std::uint64_t& seed = seeds[static_cast<std::size_t>(mode)];
        Answered<std::optional<std::int64_t>> kept =
            FromStore(context, request, store.IssuedSeed(day, mode));
        if (HttpResponse* answer = AnswerOf(kept)) {
            return std::move(*answer);
        }
        if (const auto& issued = std::get<std::optional<std::int64_t>>(kept)) {
            seed = static_cast<std::uint64_t>(*issued);
            continue;
        }
        Answered<std::int64_t> issued = FromStore(
            context, request, store.IssueSeed(day, mode, static_cast<std::int64_t>(seed)));
        if (HttpResponse* answer = AnswerOf(issued)) {
            return std::move(*answer);
        }
        seed = static_cast<std::uint64_t>(std::get<std::int64_t>(issued));
    }
    return seeds;
}

Answered<platform::Json> dayJson(ApiContext& context, const HttpRequest& request, Store& store,
                                 std::int64_t day, std::int64_t now) {
    Answered<Seeds> seeds = issuedSeeds(context, request, store, day);
    if (HttpResponse* answer = AnswerOf(seeds)) {
        return std::move(*answer);
    }
    platform::Json json = platform::Json::object();
    json["day"] = day;
    json["date"] = IsoDay(day);
    json["seeds"] = std::get<Seeds>(seeds);
    json["endsIn"] = DayStartSeconds(day + 1) - now;
    return json;
}

} // namespace

HttpResponse GetDaily(ApiContext& context, const HttpRequest& request) {
    const std::int64_t now = context.now();
    const std::int64_t today = DayNumber(now);
    Answered<Store*> opened = StoreOf(context, request);
    if (HttpResponse* answer = AnswerOf(opened)) {
        return std::move(*answer);
    }
    Store& store = *std::get<Store*>(opened);
    Answered<platform::Json> todays = dayJson(context, request, store, today, now);
    if (HttpResponse* answer = AnswerOf(todays)) {
        return std::move(*answer);
    }
    Answered<platform::Json> next = dayJson(context, request, store, today + 1, now);
    if (HttpResponse* answer = AnswerOf(next)) {
        return std::move(*answer);
    }
    platform::Json json = std::move(std::get<platform::Json>(todays));
    json["next"] = std::move(std::get<platform::Json>(next));
    // With a token, which of today's challenges the account has tried: a device that lost its
    // own record still knows its next try is practice.
    if (!request.Header("authorization").empty()) {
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
