#pragma once

// The records a cloud save carries between devices, the checks a record must pass before it is
// kept, and the one merge rule both ends apply (the server when a device sends its save, a
// device when a save comes down to it): best scores and levels by maximum, achievements by
// union, everything else from the records played last.

#include "persistence/ConfigData.h"
#include "persistence/GameData.h"
#include "persistence/ScoreData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace zt {

struct CloudRecords {
    ConfigData settings;
    ScoreData bestScores;
    std::optional<GameData> game; // none: no game in progress
    std::int64_t playedAt = 0;    // seconds since 1970 UTC, when the device last played

    bool operator==(const CloudRecords&) const = default;
};

// The records from their JSON texts (an empty game text: no game in progress), or why they
// were refused: a text that is not the record, or a value no game writes (a negative best
// score, an achievement state other than -1, 0 and 1, an unknown theme or language, negative
// coins).
std::variant<CloudRecords, std::string> ParseCloudRecords(std::string_view settingsJson,
                                                          std::string_view bestScoresJson,
                                                          std::string_view gameJson,
                                                          std::int64_t playedAt);

// The same checks on records already parsed: empty when they pass.
std::string CheckCloudRecords(const CloudRecords& records);

// A's and b's best scores and levels by maximum (the sent mark of the larger one), the union of
// their achievements, and the rest from the one played last; a tie keeps a's.
CloudRecords MergeCloudRecords(const CloudRecords& a, const CloudRecords& b);

} // namespace zt
