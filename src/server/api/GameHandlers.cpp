#include "server/api/GameHandlers.h"

#include "platform/Base64.h"
#include "platform/Crypto.h"
#include "server/api/Bearer.h"
#include "server/api/RequestFields.h"
#include "server/api/ScoreHandlers.h"
#include "server/store/PeriodDays.h"

namespace zt::server {
namespace {

constexpr std::int64_t kMaxSeed = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kGamePastSeconds = 400 * SecondsPerDay;
constexpr std::size_t kMaxReplayText = (kMaxCompressedReplayBytes + 2) / 3 * 4;

std::string readGame(const platform::Json& json, std::int64_t now, GameSubmission& game) {
    ScoreReport report;
    std::string error = ReadScoreReport(json, now, report);
    if (error.empty()) {
        error = ReadInteger(json, "seed", 0, kMaxSeed, game.seed);
    }
    if (error.empty() && json.contains("daily") && !json["daily"].is_null()) {
        std::int64_t day = 0;
        error = ReadInteger(json, "daily", 0, now / SecondsPerDay + 1, day);
        game.dailyDay = day;
    }
    if (error.empty()) {
        error = ReadText(json, "replay", kMaxReplayText, game.replay);
    }
    if (error.empty() && (game.replay.empty() || !platform::FromBase64(game.replay))) {
        error = "replay must be the compressed replay in base64";
    }
    game.gameId = report.reportId;
    game.playTypeMode = report.playTypeMode;
    game.score = report.score;
    game.level = report.level;
    game.at = report.at;
    game.replayHash = platform::Sha256Hex(game.replay);
    return error;
}

platform::Json entryJson(const GameEntry& entry) {
    const GameSubmission& game = entry.game;
    platform::Json json = platform::Json::object();
    json["id"] = game.gameId;
    json["mode"] = game.playTypeMode;
    json["score"] = game.score;
    json["level"] = game.level;
    json["seed"] = game.seed;
    json["daily"] = game.dailyDay ? platform::Json(*game.dailyDay) : platform::Json();
    json["at"] = game.at;
    json["status"] = std::string(GameStatusName(entry.status));
    json["reason"] = entry.reason;
    return json;
}

} // namespace

std::string_view GameStatusName(GameStatus status) {
    switch (status) {
    case GameStatus::Pending:
        return "pending";
    case GameStatus::Verified:
        return "verified";
    case GameStatus::Rejected:
        return "rejected";
    case GameStatus::Unverified:
        break;
    }
    return "unverified";
}

HttpResponse PostGame(ApiContext& context, const HttpRequest& request) {
    Answered<SignedIn> signedIn = SignIn(context, request);
    if (HttpResponse* answer = AnswerOf(signedIn)) {
        return std::move(*answer);
    }
    Answered<platform::Json> body = ReadJsonBody(request, kGameBodyLimits);
    if (HttpResponse* answer = AnswerOf(body)) {
        return std::move(*answer);
    }
    const std::int64_t now = context.now();
    GameSubmission game;
    if (std::string error = readGame(std::get<platform::Json>(body), now, game); !error.empty()) {
        return ErrorAnswer(400, error);
    }
    auto& [store, account] = std::get<SignedIn>(signedIn);
    Answered<GameEntry> added = FromStore(context, request, store->AddGame(account.id, game, now));
    if (HttpResponse* answer = AnswerOf(added)) {
        return std::move(*answer);
    }
    const GameEntry& entry = std::get<GameEntry>(added);
    platform::Json json = platform::Json::object();
    json["id"] = entry.game.gameId;
    json["status"] = std::string(GameStatusName(entry.status));
    json["reason"] = entry.reason;
    return JsonAnswer(json, entry.status == GameStatus::Pending ? 202 : 200);
}

HttpResponse GetGames(ApiContext& context, const HttpRequest& request) {
    std::int64_t count = 0;
    if (std::string error = ReadQueryInteger(request.Query("count"), "count", 1, 50, 20, count);
        !error.empty()) {
        return ErrorAnswer(400, error);
    }
    Answered<SignedIn> signedIn = SignIn(context, request);
    if (HttpResponse* answer = AnswerOf(signedIn)) {
        return std::move(*answer);
    }
    auto& [store, account] = std::get<SignedIn>(signedIn);
    Answered<std::vector<GameEntry>> games = FromStore(
        context, request, store->RecentGames(account.id, static_cast<std::int32_t>(count)));
    if (HttpResponse* answer = AnswerOf(games)) {
        return std::move(*answer);
    }
    platform::Json list = platform::Json::array();
    for (const GameEntry& entry : std::get<std::vector<GameEntry>>(games)) {
        list.push_back(entryJson(entry));
    }
    platform::Json json = platform::Json::object();
    json["games"] = std::move(list);
    return JsonAnswer(json);
}

} // namespace zt::server
