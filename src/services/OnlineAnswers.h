#pragma once

// The games server's answers as the game reads them (the API of docs/SERVER_API.md), and the
// bodies it sends that carry more than a field or two. An answer that is not what the API says
// is nothing (std::nullopt), never a guess.

#include "persistence/CloudSave.h"
#include "platform/Json.h"
#include "services/OnlineGames.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zt {

// An answer's body as JSON, within the API's bounds; nothing for anything else.
std::optional<platform::Json> ParseOnlineAnswer(std::string_view text);

struct OnlineAccountAnswer {
    std::int64_t id = 0;
    std::string name;
    std::string token; // only POST /v1/accounts and POST /v1/transfer give one
};

// {"account": {"id": ..., "name": ...}, "token": ...}
std::optional<OnlineAccountAnswer> ReadAccountAnswer(const platform::Json& answer);
// {"board": ..., "top": [...], "me": ... or null, "around": [...]}
std::optional<OnlineBoardPage> ReadBoardAnswer(const platform::Json& answer);
// {"games": [{"id": ..., "mode": ..., "score": ..., "level": ..., "at": ..., "status": ...,
// "reason": ...}, ...]}
std::optional<std::vector<OnlineGameStatus>> ReadGamesAnswer(const platform::Json& answer);
// The "message" of an error answer, or empty.
std::string ReadErrorMessage(const platform::Json& answer);

// {"save": {...}} or {"save": null}: the records (nothing when there is no save), or why they
// were refused.
std::variant<std::optional<CloudRecords>, std::string> ReadSaveAnswer(const platform::Json& answer);
// The body of PUT /v1/save.
platform::Json CloudSaveBody(const CloudRecords& records);

// The query of a board: "/v1/boards/0/score?period=week&top=10&around=3".
std::string BoardPath(std::int32_t mode, bool levelBoard, OnlineBoardPeriod period);

} // namespace zt
