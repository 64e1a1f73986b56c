#include "server/api/PlayLogRecords.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace zt::server {
namespace {

using V = PlayLogValue;

std::vector<PlayLogField> levelFields() {
    return {{"device_id", V::DeviceId}, {"start_time", V::Int64},    {"level", V::Int32},
            {"score", V::Int32},        {"rest_of_moves", V::Int32}, {"level_moves", V::Int32},
            {"play_time", V::Int64}};
}

// The four goal sliders as pairs of progress and target; the per-move record writes the
// progress as a percentage of the target.
void appendSliders(std::vector<PlayLogField>& fields, PlayLogValue progress) {
    constexpr const char* kSliders[4][2] = {{"red", "red_goal"},
                                            {"blue", "blue_goal"},
                                            {"green", "green_goal"},
                                            {"yellow", "yellow_goal"}};
    for (const auto& slider : kSliders) {
        fields.push_back({slider[0], progress});
        fields.push_back({slider[1], V::Int32});
    }
}

std::vector<PlayLogRecord> makeRecords() {
    std::vector<PlayLogField> play = {{"play_type", V::Int32},    {"play_mode", V::Int32},
                                      {"level", V::Int32},        {"score", V::Int32},
                                      {"reason", V::Int32},       {"version_level_data", V::Int32},
                                      {"version_ai", V::Int32},   {"play_time", V::Int64},
                                      {"device_id", V::DeviceId}, {"start_time", V::Int64}};
    appendSliders(play, V::Int32);
    std::vector<PlayLogField> detail = levelFields();
    appendSliders(detail, V::Int32);
    std::vector<PlayLogField> moves = levelFields();
    moves.insert(moves.end(), {{"combo_count", V::Int32},
                               {"path_points", V::Int32},
                               {"version_level_data", V::Int32},
                               {"play_type", V::Int32},
                               {"play_mode", V::Int32}});
    appendSliders(moves, V::Percent);
    return {{PlayLogTable::Play, "qarth_playtbl.php", "play", std::move(play)},
            {PlayLogTable::PlayDetail, "qarth_playdetailtbl.php", "detail", std::move(detail)},
            {PlayLogTable::PlayLevel, "qarth_playleveltbl.php", "level", levelFields()},
            {PlayLogTable::PlayMoves, "qarth_playmovestbl.php", "moves", std::move(moves)}};
}

template <class T> bool integerText(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc{} && stop == end;
}

bool percentText(std::string_view text) {
    if (text == "NaN" || text == "Infinity" || text == "-Infinity") {
        return true;
    }
    // The uploader writes at most 7 significant digits; from_chars alone would also take
    // "inf" and "nan", which the uploader never writes.
    if (text.empty() || text.size() > 16) {
        return false;
    }
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && stop == end && std::isfinite(value);
}

bool deviceIdText(std::string_view text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

bool valueFits(PlayLogValue kind, std::string_view text) {
    switch (kind) {
    case V::Int32:
        return integerText<std::int32_t>(text);
    case V::Int64:
        return integerText<std::int64_t>(text);
    case V::DeviceId:
        return deviceIdText(text);
    case V::Percent:
        return percentText(text);
    }
    return false;
}

} // namespace

const std::vector<PlayLogRecord>& PlayLogRecords() {
    static const std::vector<PlayLogRecord> records = makeRecords();
    return records;
}

const PlayLogRecord& PlayLogRecordOf(PlayLogTable table) {
    return PlayLogRecords()[static_cast<std::size_t>(table)];
}

const PlayLogRecord* PlayLogRecordNamed(std::string_view name) {
    for (const PlayLogRecord& record : PlayLogRecords()) {
        if (name == record.name) {
            return &record;
        }
    }
    return nullptr;
}

std::variant<PlayLogRow, FormError>
CheckPlayLogForm(const PlayLogRecord& record, const FormPairs& pairs, std::int64_t receivedAt) {
    PlayLogRow row{record.table, {}, receivedAt};
    for (const PlayLogField& field : record.fields) {
        const auto given = std::find_if(pairs.begin(), pairs.end(),
                                        [&](const auto& pair) { return pair.first == field.name; });
        if (given == pairs.end()) {
            return FormError{std::string("the field \"") + field.name + "\" is missing"};
        }
        if (!valueFits(field.value, given->second)) {
            return FormError{std::string("the field \"") + field.name + "\" is malformed"};
        }
        row.fields.emplace_back(field.name, given->second);
    }
    // Names are unique in a decoded form, so as many pairs as fields means no stranger.
    if (pairs.size() != record.fields.size()) {
        return FormError{"the form carries fields that the " + std::string(record.name) +
                         " record does not"};
    }
    return row;
}

std::optional<std::string_view> FieldOf(const PlayLogRow& row, std::string_view name) {
    for (const auto& [fieldName, value] : row.fields) {
        if (fieldName == name) {
            return std::string_view(value);
        }
    }
    return std::nullopt;
}

std::optional<std::int64_t> IntegerFieldOf(const PlayLogRow& row, std::string_view name) {
    const auto text = FieldOf(row, name);
    std::int64_t value = 0;
    if (!text) {
        return std::nullopt;
    }
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    if (text->empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace zt::server
