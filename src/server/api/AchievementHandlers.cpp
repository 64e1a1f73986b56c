#include "server/api/AchievementHandlers.h"

#include "server/api/ApiAnswers.h"
#include "server/api/Bearer.h"
#include "server/api/RequestFields.h"

namespace zt::server {
namespace {

// A device may send every achievement it holds, and the same one twice.
constexpr std::size_t kMaxUnlocks = 2 * kAchievementCount;
// An achievement may come from a device's old settings, earned long before it was sent.
constexpr std::int64_t kUnlockPastSeconds = std::int64_t{50} * 366 * 86400;

std::string readUnlock(const platform::Json& entry, std::int64_t now, AchievementUnlock& unlock) {
    if (!entry.is_object()) {
        return "is not an object";
    }
    std::int64_t index = 0;
    std::string error = ReadInteger(entry, "index", 0, kAchievementCount - 1, index);
    if (error.empty()) {
        error = ReadTime(entry, "at", now, kUnlockPastSeconds, unlock.at);
    }
    unlock.index = static_cast<std::int32_t>(index);
    return error;
}

HttpResponse achievementsAnswer(ApiContext& context, const HttpRequest& request,
                                const SignedIn& signedIn) {
    Answered<std::vector<AchievementUnlock>> unlocks =
        FromStore(context, request, signedIn.store->Achievements(signedIn.account.id));
    if (HttpResponse* answer = AnswerOf(unlocks)) {
        return std::move(*answer);
    }
    platform::Json list = platform::Json::array();
    for (const AchievementUnlock& unlock : std::get<std::vector<AchievementUnlock>>(unlocks)) {
        platform::Json entry = platform::Json::object();
        entry["index"] = unlock.index;
        entry["at"] = unlock.at;
        list.push_back(std::move(entry));
    }
    platform::Json json = platform::Json::object();
    json["achievements"] = std::move(list);
    return JsonAnswer(json);
}

} // namespace

HttpResponse PostAchievements(ApiContext& context, const HttpRequest& request) {
    Answered<SignedIn> signedIn = SignIn(context, request);
    if (HttpResponse* answer = AnswerOf(signedIn)) {
        return std::move(*answer);
    }
    Answered<platform::Json> body = ReadJsonBody(request, kJsonBodyLimits);
    if (HttpResponse* answer = AnswerOf(body)) {
        return std::move(*answer);
    }
    const platform::Json& json = std::get<platform::Json>(body);
    if (std::string error = CheckArray(json, "unlocks", 0, kMaxUnlocks); !error.empty()) {
        return ErrorAnswer(400, error);
    }
    const std::int64_t now = context.now();
    std::vector<AchievementUnlock> unlocks(json["unlocks"].size());
    for (std::size_t i = 0; i < unlocks.size(); ++i) {
        if (std::string error = readUnlock(json["unlocks"][i], now, unlocks[i]); !error.empty()) {
            return ErrorAnswer(400, "unlock " + std::to_string(i + 1) + ": " + error);
        }
    }
    const SignedIn& who = std::get<SignedIn>(signedIn);
    if (!unlocks.empty()) {
        Answered<Done> done =
            FromStore(context, request, who.store->AddAchievements(who.account.id, unlocks));
        if (HttpResponse* answer = AnswerOf(done)) {
            return std::move(*answer);
        }
    }
    return achievementsAnswer(context, request, who);
}

HttpResponse GetAchievements(ApiContext& context, const HttpRequest& request) {
    Answered<SignedIn> signedIn = SignIn(context, request);
    if (HttpResponse* answer = AnswerOf(signedIn)) {
        return std::move(*answer);
    }
    return achievementsAnswer(context, request, std::get<SignedIn>(signedIn));
}

} // namespace zt::server
