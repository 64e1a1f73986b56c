#pragma once

// The four records of the play log as the game's uploader (services/HttpRequestManager) posts
// them: the script each goes to, and its fields in the order it writes them. A form is stored
// only when it carries exactly its record's fields, each in the form the uploader writes it, so
// the designers' figures never meet a row they cannot read.

#include "server/api/FormDecoding.h"
#include "server/store/Store.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zt::server {

// What a field's text must be.
enum class PlayLogValue {
    Int32,    // a decimal signed 32-bit integer
    Int64,    // a decimal signed 64-bit integer (Unix seconds and differences of them)
    DeviceId, // 32 lowercase hexadecimal digits
    Percent,  // a decimal number, or "NaN", "Infinity", "-Infinity" for a goal of 0
};

struct PlayLogField {
    const char* name;
    PlayLogValue value;
};

struct PlayLogRecord {
    PlayLogTable table;
    const char* script; // the file name under /apps/zentarow3/
    const char* name;   // the CSV's ?table= value
    std::vector<PlayLogField> fields;
};

const std::vector<PlayLogRecord>& PlayLogRecords();
const PlayLogRecord& PlayLogRecordOf(PlayLogTable table);
// By the CSV's name: "play", "detail", "level", "moves".
const PlayLogRecord* PlayLogRecordNamed(std::string_view name);

// The row to store for a decoded form, its fields in the record's order; an error names the
// first field that is missing, unknown or malformed.
std::variant<PlayLogRow, FormError>
CheckPlayLogForm(const PlayLogRecord& record, const FormPairs& pairs, std::int64_t receivedAt);

// A field of a stored row by name, or nullopt.
std::optional<std::string_view> FieldOf(const PlayLogRow& row, std::string_view name);
// The same read as an integer; nullopt when absent or not one.
std::optional<std::int64_t> IntegerFieldOf(const PlayLogRow& row, std::string_view name);

} // namespace zt::server
