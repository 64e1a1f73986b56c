#include "services/OnlineAnswers.h"

#include <utility>

namespace zt {
namespace {

// As deep as the API lets a body go; a save's records hold a few hundred keys at most.
constexpr platform::JsonLimits kAnswerLimits{32, 1024};

bool readString(const platform::Json& object, const char* key, std::string& out) {
    if (!object.is_object() || !object.contains(key) || !object[key].is_string()) {
        return false;
    }
    out = object[key].get<std::string>();
    return true;
}

template <class Number>
bool readNumber(const platform::Json& object, const char* key, Number& out) {
    return object.is_object() && object.contains(key) && platform::ReadValue(object[key], out);
}

std::optional<OnlineBoardRow> readRow(const platform::Json& row) {
    OnlineBoardRow read;
    if (!readNumber(row, "rank", read.rank) || !readString(row, "name", read.name) ||
        !readNumber(row, "value", read.value)) {
        return std::nullopt;
    }
    if (row.contains("me") && row["me"].is_boolean()) {
        read.isMe = row["me"].get<bool>();
    }
    return read;
}

// An absent list is an empty one (a board without a token has no "around").
bool readRows(const platform::Json& answer, const char* key, std::vector<OnlineBoardRow>& out) {
    if (!answer.contains(key)) {
        return true;
    }
    if (!answer[key].is_array()) {
        return false;
    }
    for (const platform::Json& row : answer[key]) {
        std::optional<OnlineBoardRow> read = readRow(row);
        if (!read) {
            return false;
        }
        out.push_back(std::move(*read));
    }
    return true;
}

const char* periodName(OnlineBoardPeriod period) {
    switch (period) {
    case OnlineBoardPeriod::Today:
        return "today";
    case OnlineBoardPeriod::Week:
        return "week";
    case OnlineBoardPeriod::Daily:
        return "daily";
    default:
        return "all";
    }
}

} // namespace

std::optional<platform::Json> ParseOnlineAnswer(std::string_view text) {
    std::string error; // an answer that is no JSON is the caller's to report
    return platform::ParseJsonText(text, kAnswerLimits, error);
}

std::optional<OnlineAccountAnswer> ReadAccountAnswer(const platform::Json& answer) {
    if (!answer.is_object() || !answer.contains("account")) {
        return std::nullopt;
    }
    OnlineAccountAnswer read;
    const platform::Json& account = answer["account"];
    if (!readNumber(account, "id", read.id) || !readString(account, "name", read.name)) {
        return std::nullopt;
    }
    if (answer.contains("token") && !readString(answer, "token", read.token)) {
        return std::nullopt;
    }
    return read;
}

std::optional<std::vector<OnlineGameStatus>> ReadGamesAnswer(const platform::Json& answer) {
    if (!answer.is_object() || !answer.contains("games") || !answer["games"].is_array()) {
        return std::nullopt;
    }
    std::vector<OnlineGameStatus> games;
    for (const platform::Json& game : answer["games"]) {
        OnlineGameStatus read;
        if (!readString(game, "id", read.id) || !readNumber(game, "mode", read.playTypeMode) ||
            !readNumber(game, "score", read.score) || !readNumber(game, "level", read.level) ||
            !readNumber(game, "at", read.at) || !readString(game, "status", read.status) ||
            !readString(game, "reason", read.reason)) {
            return std::nullopt;
        }
        games.push_back(std::move(read));
    }
    return games;
}

std::optional<OnlineBoardPage> ReadBoardAnswer(const platform::Json& answer) {
    if (!answer.is_object()) {
        return std::nullopt;
    }
    OnlineBoardPage page;
    if (!readRows(answer, "top", page.top) || !readRows(answer, "around", page.around)) {
        return std::nullopt;
    }
    if (answer.contains("me") && !answer["me"].is_null()) {
        page.me = readRow(answer["me"]);
        if (!page.me) {
            return std::nullopt;
        }
    }
    return page;
}

std::string ReadErrorMessage(const platform::Json& answer) {
    std::string message;
    readString(answer, "message", message);
    return message;
}

std::variant<std::optional<CloudRecords>, std::string>
ReadSaveAnswer(const platform::Json& answer) {
    if (!answer.is_object() || !answer.contains("save")) {
        return std::string("the answer holds no save");
    }
    const platform::Json& save = answer["save"];
    if (save.is_null()) {
        return std::optional<CloudRecords>();
    }
    std::int64_t playedAt = 0;
    if (!save.is_object() || !save.contains("settings") || !save.contains("bestScores") ||
        !readNumber(save, "playedAt", playedAt)) {
        return std::string("the save lacks its records");
    }
    const bool hasGame = save.contains("game") && !save["game"].is_null();
    std::variant<CloudRecords, std::string> parsed = ParseCloudRecords(
        platform::ToJsonText(save["settings"]), platform::ToJsonText(save["bestScores"]),
        hasGame ? platform::ToJsonText(save["game"]) : std::string(), playedAt);
    if (std::string* error = std::get_if<std::string>(&parsed)) {
        return std::move(*error);
    }
    return std::optional<CloudRecords>(std::move(std::get<CloudRecords>(parsed)));
}

platform::Json CloudSaveBody(const CloudRecords& records) {
    platform::Json body = platform::Json::object();
    body["settings"] = ToJson(records.settings);
    body["bestScores"] = ToJson(records.bestScores);
    body["game"] = records.game ? ToJson(*records.game) : platform::Json(nullptr);
    body["playedAt"] = records.playedAt;
    return body;
}

std::string BoardPath(std::int32_t mode, bool levelBoard, OnlineBoardPeriod period) {
    return "/v1/boards/" + std::to_string(mode) + (levelBoard ? "/level" : "/score") +
           "?period=" + periodName(period) + "&top=10&around=3";
}

} // namespace zt
