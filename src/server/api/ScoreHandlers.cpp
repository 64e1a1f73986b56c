#include "server/api/ScoreHandlers.h"

#include "server/api/ApiAnswers.h"
#include "server/api/Bearer.h"
#include "server/api/DayRange.h"
#include "server/api/RequestFields.h"
#include "server/store/PeriodDays.h"

#include <algorithm>

namespace zt::server {
namespace {

constexpr std::size_t kMaxReports = 50;
constexpr std::size_t kMaxReportIdLength = 64;
// A device that was offline keeps its reports in its outbox; older ones are not a week's game.
constexpr std::int64_t kReportPastSeconds = 400 * SecondsPerDay;

bool isGuidCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '-' ||
           c == '{' || c == '}';
}

} // namespace

std::string ReadScoreReport(const platform::Json& entry, std::int64_t now, ScoreReport& report) {
    if (!entry.is_object()) {
        return "is not an object";
    }
    std::int64_t mode = 0;
    std::int64_t level = 0;
    std::string error = ReadText(entry, "id", kMaxReportIdLength, report.reportId);
    if (error.empty() &&
        (report.reportId.empty() ||
         !std::all_of(report.reportId.begin(), report.reportId.end(), isGuidCharacter))) {
        error = "id must be a GUID";
    }
    if (error.empty()) {
        error = ReadInteger(entry, "mode", 0, 2, mode);
    }
    if (error.empty()) {
        error = ReadInteger(entry, "score", 0, kMaxScore, report.score);
    }
    if (error.empty()) {
        error = ReadInteger(entry, "level", 1, kMaxLevel, level);
    }
    if (error.empty()) {
        error = ReadTime(entry, "at", now, kReportPastSeconds, report.at);
    }
    report.playTypeMode = static_cast<std::int32_t>(mode);
    report.level = static_cast<std::int32_t>(level);
    return error;
}

namespace {

platform::Json rowJson(const BoardRow& row, std::int64_t myId) {
    platform::Json json = platform::Json::object();
    json["rank"] = row.rank;
    json["name"] = row.name;
    json["value"] = row.value;
    json["me"] = myId != 0 && row.accountId == myId;
    return json;
}

platform::Json rowsJson(const std::vector<BoardRow>& rows, std::int64_t myId) {
    platform::Json json = platform::Json::array();
    for (const BoardRow& row : rows) {
        json.push_back(rowJson(row, myId));
    }
    return json;
}

struct BoardQuery {
    BoardKey key;
    std::string periodName;
    std::int64_t top = 10;
    std::int64_t around = 3;
};

Answered<BoardQuery> readBoardQuery(const HttpRequest& request, std::string_view mode,
                                    std::string_view value, std::int64_t now) {
    BoardQuery query;
    if (mode.size() != 1 || mode[0] < '0' || mode[0] > '2' ||
        (value != "score" && value != "level")) {
        return ErrorAnswer(404, "no such board: the mode is 0 to 2, the value score or level");
    }
    query.key.playTypeMode = mode[0] - '0';
    query.key.value = value == "score" ? BoardValue::Score : BoardValue::Level;
    query.periodName = request.Query("period");
    if (query.periodName.empty()) {
        query.periodName = "all";
    }
    if (query.periodName == "today") {
        query.key.period = BoardPeriod::Today;
    } else if (query.periodName == "week") {
        query.key.period = BoardPeriod::Week;
    } else if (query.periodName == "daily") {
        query.key.period = BoardPeriod::Daily;
    } else if (query.periodName != "all") {
        return ErrorAnswer(400, "period must be today, week, all or daily");
    }
    query.key.periodStartDay = PeriodStartDay(query.key.period, now);
    if (query.key.period == BoardPeriod::Daily && !request.Query("day").empty()) {
        const std::optional<std::int64_t> day = ParseDay(request.Query("day"));
        if (!day) {
            return ErrorAnswer(400, "day must be an ISO date or a day number");
        }
        query.key.periodStartDay = *day;
    }
    std::string error = ReadQueryInteger(request.Query("top"), "top", 1, 100, 10, query.top);
    if (error.empty()) {
        error = ReadQueryInteger(request.Query("around"), "around", 0, 10, 3, query.around);
    }
    if (!error.empty()) {
        return ErrorAnswer(400, error);
    }
    return query;
}

} // namespace

HttpResponse PostScores(ApiContext& context, const HttpRequest& request) {
    Answered<SignedIn> signedIn = SignIn(context, request);
    if (HttpResponse* answer = AnswerOf(signedIn)) {
        return std::move(*answer);
    }
    Answered<platform::Json> body = ReadJsonBody(request, kJsonBodyLimits);
    if (HttpResponse* answer = AnswerOf(body)) {
        return std::move(*answer);
    }
    const platform::Json& json = std::get<platform::Json>(body);
    if (std::string error = CheckArray(json, "reports", 1, kMaxReports); !error.empty()) {
        return ErrorAnswer(400, error);
    }
    // Every report is checked before any is stored, so a refused batch leaves nothing behind.
    const std::int64_t now = context.now();
    std::vector<ScoreReport> reports(json["reports"].size());
    for (std::size_t i = 0; i < reports.size(); ++i) {
        if (std::string error = ReadScoreReport(json["reports"][i], now, reports[i]);
            !error.empty()) {
            return ErrorAnswer(400, "report " + std::to_string(i + 1) + ": " + error);
        }
    }
    auto& [store, account] = std::get<SignedIn>(signedIn);
    platform::Json accepted = platform::Json::array();
    // Without a replay nothing proves a report: it is kept as an unverified game, and ranked
    // only while the server still ranks what clients without replays send.
    for (const ScoreReport& report : reports) {
        const GameSubmission game{report.reportId,
                                  report.playTypeMode,
                                  report.score,
                                  report.level,
                                  0,
                                  std::nullopt,
                                  report.at,
                                  "",
                                  ""};
        Answered<GameEntry> done =
            FromStore(context, request, store->AddGame(account.id, game, now));
        if (HttpResponse* answer = AnswerOf(done)) {
            return std::move(*answer);
        }
        if (context.settings.rankUnverified) {
            Answered<Done> ranked =
                FromStore(context, request, store->AddScore(account.id, report));
            if (HttpResponse* answer = AnswerOf(ranked)) {
                return std::move(*answer);
            }
        }
        accepted.push_back(report.reportId);
    }
    platform::Json answer = platform::Json::object();
    answer["accepted"] = std::move(accepted);
    return JsonAnswer(answer);
}

HttpResponse GetBoard(ApiContext& context, const HttpRequest& request, std::string_view mode,
                      std::string_view value) {
    Answered<BoardQuery> read = readBoardQuery(request, mode, value, context.now());
    if (HttpResponse* answer = AnswerOf(read)) {
        return std::move(*answer);
    }
    const BoardQuery& query = std::get<BoardQuery>(read);
    Answered<Store*> opened = StoreOf(context, request);
    if (HttpResponse* answer = AnswerOf(opened)) {
        return std::move(*answer);
    }
    Store& store = *std::get<Store*>(opened);
    Answered<std::optional<Account>> account = OptionalAccount(context, store, request);
    if (HttpResponse* answer = AnswerOf(account)) {
        return std::move(*answer);
    }
    const std::optional<Account>& me = std::get<std::optional<Account>>(account);
    const std::int64_t myId = me ? me->id : 0;
    const auto count = static_cast<std::int32_t>(query.top);
    const std::int64_t now = context.now();
    Answered<std::vector<BoardRow>> top = std::vector<BoardRow>();
    if (std::optional<std::vector<BoardRow>> kept = context.boards.Find(query.key, count, now)) {
        top = std::move(*kept);
    } else {
        top = FromStore(context, request, store.Top(query.key, count));
        if (HttpResponse* answer = AnswerOf(top)) {
            return std::move(*answer);
        }
        context.boards.Keep(query.key, count, now, std::get<std::vector<BoardRow>>(top));
    }
    platform::Json board = platform::Json::object();
    board["mode"] = query.key.playTypeMode;
    board["value"] = std::string(value);
    board["period"] = query.periodName;
    if (query.key.period == BoardPeriod::Daily) {
        board["day"] = query.key.periodStartDay;
    }
    board["start"] = query.key.period == BoardPeriod::AllTime
                         ? std::int64_t{0}
                         : DayStartSeconds(query.key.periodStartDay);
    platform::Json json = platform::Json::object();
    json["board"] = std::move(board);
    json["top"] = rowsJson(std::get<std::vector<BoardRow>>(top), myId);
    if (me) {
        Answered<std::vector<BoardRow>> around =
            FromStore(context, request,
                      store.Around(query.key, myId, static_cast<std::int32_t>(query.around)));
        if (HttpResponse* answer = AnswerOf(around)) {
            return std::move(*answer);
        }
        const std::vector<BoardRow>& rows = std::get<std::vector<BoardRow>>(around);
        const auto mine = std::find_if(rows.begin(), rows.end(),
                                       [&](const BoardRow& row) { return row.accountId == myId; });
        json["me"] = mine == rows.end() ? platform::Json() : rowJson(*mine, myId);
        json["around"] = rowsJson(rows, myId);
    }
    return JsonAnswer(json);
}

} // namespace zt::server
