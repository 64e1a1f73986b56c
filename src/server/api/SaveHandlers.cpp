#include "server/api/SaveHandlers.h"

#include "persistence/CloudSave.h"
#include "platform/Log.h"
#include "server/api/ApiAnswers.h"
#include "server/api/Bearer.h"
#include "server/api/RequestFields.h"

namespace zt::server {
namespace {

// Two devices saving at the same moment each merge again on a conflict; past this many rounds
// the client is asked to send again.
constexpr int kMergeRounds = 5;

struct StoredRecords {
    std::optional<CloudRecords> records; // none: no save, or one that no longer reads
    std::int64_t revision = 0;
};

Answered<StoredRecords> loadStored(ApiContext& context, const HttpRequest& request,
                                   const SignedIn& who) {
    Answered<std::optional<CloudSave>> loaded =
        FromStore(context, request, who.store->LoadSave(who.account.id));
    if (HttpResponse* answer = AnswerOf(loaded)) {
        return std::move(*answer);
    }
    StoredRecords stored;
    const std::optional<CloudSave>& save = std::get<std::optional<CloudSave>>(loaded);
    if (!save) {
        return stored;
    }
    stored.revision = save->revision;
    auto parsed =
        ParseCloudRecords(save->settingsJson, save->bestScoresJson, save->gameJson, save->playedAt);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        // The checks only ever grow stricter: a save stored before one no longer passes it and
        // is replaced by the next one sent, rather than keeping the account from saving.
        platform::Log("server: the stored save of account " + std::to_string(who.account.id) +
                      " no longer reads: " + *error);
        return stored;
    }
    stored.records = std::get<CloudRecords>(std::move(parsed));
    return stored;
}

platform::Json saveJson(const CloudRecords& records, std::int64_t revision) {
    platform::Json save = platform::Json::object();
    save["settings"] = ToJson(records.settings);
    save["bestScores"] = ToJson(records.bestScores);
    save["game"] = records.game ? ToJson(*records.game) : platform::Json();
    save["playedAt"] = records.playedAt;
    save["revision"] = revision;
    platform::Json json = platform::Json::object();
    json["save"] = std::move(save);
    return json;
}

// The sent records, checked: 400 with the reason for one that fails.
Answered<CloudRecords> readSent(const platform::Json& body, std::int64_t now) {
    for (const char* key : {"settings", "bestScores"}) {
        if (!body.contains(key) || !body[key].is_object()) {
            return ErrorAnswer(400, std::string(key) + " must be an object");
        }
    }
    const bool hasGame = body.contains("game") && !body["game"].is_null();
    if (hasGame && !body["game"].is_object()) {
        return ErrorAnswer(400, "game must be an object or null");
    }
    std::int64_t playedAt = 0;
    if (std::string error = ReadInteger(body, "playedAt", 0, now + 86400, playedAt);
        !error.empty()) {
        return ErrorAnswer(400, error);
    }
    auto parsed = ParseCloudRecords(
        platform::ToJsonText(body["settings"]), platform::ToJsonText(body["bestScores"]),
        hasGame ? platform::ToJsonText(body["game"]) : std::string(), playedAt);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        return ErrorAnswer(400, *error);
    }
    return std::get<CloudRecords>(std::move(parsed));
}

CloudSave saveOf(const CloudRecords& records) {
    CloudSave save;
    save.settingsJson = platform::ToJsonText(ToJson(records.settings));
    save.bestScoresJson = platform::ToJsonText(ToJson(records.bestScores));
    save.gameJson = records.game ? platform::ToJsonText(ToJson(*records.game)) : std::string();
    save.playedAt = records.playedAt;
    return save;
}

} // namespace

HttpResponse GetSave(ApiContext& context, const HttpRequest& request) {
    Answered<SignedIn> signedIn = SignIn(context, request);
    if (HttpResponse* answer = AnswerOf(signedIn)) {
        return std::move(*answer);
    }
    Answered<StoredRecords> stored = loadStored(context, request, std::get<SignedIn>(signedIn));
    if (HttpResponse* answer = AnswerOf(stored)) {
        return std::move(*answer);
    }
    const StoredRecords& found = std::get<StoredRecords>(stored);
    if (!found.records) {
        platform::Json json = platform::Json::object();
        json["save"] = nullptr;
        return JsonAnswer(json);
    }
    return JsonAnswer(saveJson(*found.records, found.revision));
}

HttpResponse PutSave(ApiContext& context, const HttpRequest& request) {
    Answered<SignedIn> signedIn = SignIn(context, request);
    if (HttpResponse* answer = AnswerOf(signedIn)) {
        return std::move(*answer);
    }
    Answered<platform::Json> body = ReadJsonBody(request, kSaveBodyLimits);
    if (HttpResponse* answer = AnswerOf(body)) {
        return std::move(*answer);
    }
    Answered<CloudRecords> sent = readSent(std::get<platform::Json>(body), context.now());
    if (HttpResponse* answer = AnswerOf(sent)) {
        return std::move(*answer);
    }
    const SignedIn& who = std::get<SignedIn>(signedIn);
    for (int round = 0; round < kMergeRounds; ++round) {
        Answered<StoredRecords> stored = loadStored(context, request, who);
        if (HttpResponse* answer = AnswerOf(stored)) {
            return std::move(*answer);
        }
        const StoredRecords& found = std::get<StoredRecords>(stored);
        const CloudRecords merged =
            found.records ? MergeCloudRecords(*found.records, std::get<CloudRecords>(sent))
                          : std::get<CloudRecords>(sent);
        Answered<std::optional<std::int64_t>> revision = FromStore(
            context, request, who.store->PutSave(who.account.id, saveOf(merged), found.revision));
        if (HttpResponse* answer = AnswerOf(revision)) {
            return std::move(*answer);
        }
        if (const auto& stored = std::get<std::optional<std::int64_t>>(revision)) {
            return JsonAnswer(saveJson(merged, *stored));
        }
    }
    return ErrorAnswer(409, "other devices kept saving at the same time: send again");
}

} // namespace zt::server
