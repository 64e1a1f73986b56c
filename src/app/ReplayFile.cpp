/*
 * Converts a ReplayFile to JSON text and back. Writing builds one JSON document from the fields
 * and then lays it out by hand, while reading parses the text, checks the format number first and
 * fills the fields one by one. The two directions share the name tables and the key names, so a
 * change to either has to be made on both sides. Reading reports the first problem it meets and
 * returns no partial replay.
 */
#include "app/ReplayFile.h"

#include <algorithm>
#include <array>

namespace zt::app {
namespace {

using platform::Json;

// namesOf writes these strings and valuesOf reads them back, so changing one makes the recordings
// that contain it unreadable.
constexpr std::array<std::pair<engine::AppEvent, std::string_view>, 3> kEvents{{
    {engine::AppEvent::Pause, "pause"},
    {engine::AppEvent::Resume, "resume"},
    {engine::AppEvent::Quit, "quit"},
}};

constexpr std::array<std::pair<engine::Key, std::string_view>, 12> kKeys{{
    {engine::Key::Up, "up"},
    {engine::Key::Down, "down"},
    {engine::Key::Left, "left"},
    {engine::Key::Right, "right"},
    {engine::Key::UpLeft, "up-left"},
    {engine::Key::UpRight, "up-right"},
    {engine::Key::DownLeft, "down-left"},
    {engine::Key::DownRight, "down-right"},
    {engine::Key::Space, "space"},
    {engine::Key::Enter, "enter"},
    {engine::Key::Backspace, "backspace"},
    {engine::Key::Tab, "tab"},
}};

// The names of values by the table, or false for a name it does not know.
template <typename Value, std::size_t N>
Json namesOf(const std::vector<Value>& values,
             const std::array<std::pair<Value, std::string_view>, N>& table) {
    Json names = Json::array();
    for (Value value : values) {
        // A value without a row adds no name, so a new key or event needs a row in its table to
        // reach the file.
        for (const auto& [known, name] : table) {
            if (known == value) {
                names.push_back(name);
            }
        }
    }
    return names;
}

// Appends the values to out in the order of their names. On a false return out may already hold
// the earlier ones, so the caller has to discard it, as readInput does.
template <typename Value, std::size_t N>
bool valuesOf(const Json& names, const std::array<std::pair<Value, std::string_view>, N>& table,
              std::vector<Value>& out) {
    if (!names.is_array()) {
        return false;
    }
    for (const Json& name : names) {
        // An element that is not a string equals no name, so it fails here like an unknown name.
        const auto found = std::find_if(table.begin(), table.end(),
                                        [&](const auto& row) { return name == row.second; });
        if (found == table.end()) {
            return false;
        }
        out.push_back(found->first);
    }
    return true;
}

Json inputJson(const RecordedInput& entry) {
    const engine::FrameInput& in = entry.input;
    Json json;
    json["frame"] = entry.frame;
    // The position is written even without a touch, because readInput requires it and the replay
    // carries it into the frames that follow.
    json["touch"] = {in.touchPosition.x, in.touchPosition.y};
    // Only what is set, so a quiet frame costs a few bytes.
    if (in.touchHeld) {
        json["held"] = true;
    }
    if (in.touchWentDown) {
        json["down"] = true;
    }
    if (in.touchWentUp) {
        json["up"] = true;
    }
    if (in.backKeyDown) {
        json["back"] = true;
    }
    if (!in.keysDown.empty()) {
        json["keys"] = namesOf(in.keysDown, kKeys);
    }
    if (!in.events.empty()) {
        json["events"] = namesOf(in.events, kEvents);
    }
    return json;
}

// Reads what inputJson writes. The frame and the touch position are required; the flags and lists
// may be absent, which means false or empty.
std::optional<RecordedInput> readInput(const Json& json) {
    RecordedInput entry;
    // The order of the tests matters: each key is looked up only after contains has found it,
    // since a lookup on a const object may not name a missing key, and the two elements are read
    // only once the size is known to be 2.
    if (!json.is_object() || !json.contains("frame") || !json["frame"].is_number_integer() ||
        !json.contains("touch") || !json["touch"].is_array() || json["touch"].size() != 2 ||
        !json["touch"][0].is_number() || !json["touch"][1].is_number()) {
        return std::nullopt;
    }
    entry.frame = json["frame"].get<std::int64_t>();
    entry.input.touchPosition = {json["touch"][0].get<float>(), json["touch"][1].get<float>()};
    // Only a literal true sets a flag; 1 or "true" leaves it false.
    auto flag = [&](const char* key) { return json.contains(key) && json[key] == true; };
    entry.input.touchHeld = flag("held");
    entry.input.touchWentDown = flag("down");
    entry.input.touchWentUp = flag("up");
    entry.input.backKeyDown = flag("back");
    if (json.contains("keys") && !valuesOf(json["keys"], kKeys, entry.input.keysDown)) {
        return std::nullopt;
    }
    if (json.contains("events") && !valuesOf(json["events"], kEvents, entry.input.events)) {
        return std::nullopt;
    }
    return entry;
}

Json outcomeJson(const RunOutcome& outcome) {
    Json records = Json::object();
    for (const auto& [name, text] : outcome.records) {
        // A record is JSON itself; kept as such so the file reads as one document.
        std::optional<Json> parsed = platform::ParseJsonText(text);
        // Text that does not parse as JSON is stored as a JSON string, which readRecords turns
        // back into the same text.
        records[name] = parsed ? *parsed : Json(text);
    }
    // Each inner pair begins with a string, so the JSON library builds an object with two keys
    // here, not an array.
    return {{"game", outcome.game}, {"records", std::move(records)}};
}

// Undoes the embedding of records. Other values than strings are written out by ToJsonText, the
// same function ReadRecordFiles normalises with, so the texts of a loaded recording can be
// compared directly with those read from disk.
bool readRecords(const Json& json, std::map<std::string, std::string>& out) {
    if (!json.is_object()) {
        return false;
    }
    for (const auto& [name, value] : json.items()) {
        out[name] = value.is_string() ? value.get<std::string>() : platform::ToJsonText(value);
    }
    return true;
}

} // namespace

std::string ReplayFileText(const ReplayFile& replay) {
    Json json;
    json["format"] = ReplayFile::kFormat;
    json["build"] = replay.build;
    json["seed"] = replay.seed;
    // Null stands for a run without a chosen mode, which the reader keeps apart from an unknown
    // name.
    json["mode"] = replay.mode ? Json(ModeOptionName(*replay.mode)) : Json(nullptr);
    json["auto"] = replay.autoPlay;
    json["clockStart"] = replay.clockStart;
    Json screens = Json::array();
    for (const RecordedScreen& screen : replay.screens) {
        // Screens and frame times are stored as bare arrays read by position: a 1280 by 720 screen
        // from frame 0 on is [0,1280,720], and three frames of 0.5 seconds are [3,0.5].
        screens.push_back({screen.frame, screen.size.width, screen.size.height});
    }
    json["screens"] = std::move(screens);
    Json times = Json::array();
    for (const FrameTimeRun& run : replay.frameTimes) {
        times.push_back({run.frames, run.seconds});
    }
    json["frameTimes"] = std::move(times);
    json["frames"] = replay.frames;
    Json start = Json::object();
    for (const auto& [name, text] : replay.startRecords) {
        std::optional<Json> parsed = platform::ParseJsonText(text);
        start[name] = parsed ? *parsed : Json(text);
    }
    json["startRecords"] = std::move(start);
    Json inputs = Json::array();
    for (const RecordedInput& entry : replay.inputs) {
        inputs.push_back(inputJson(entry));
    }
    json["inputs"] = std::move(inputs);
    json["end"] = outcomeJson(replay.end);
    // A key a line and an input a line: short enough to mail, plain enough to read.
    std::string text = "{\n";
    bool first = true;
    for (const auto& [key, value] : json.items()) {
        // The separator goes before each key except the first, so no comma is left hanging at the
        // end.
        text += first ? " " : ",\n ";
        first = false;
        text += Json(key).dump() + ": ";
        // An empty list takes the other branch and is written as [] on the key's own line.
        if (key == "inputs" && !value.empty()) {
            text += "[\n";
            for (std::size_t i = 0; i < value.size(); ++i) {
                // The comma depends on the index: with two inputs, the first line ends in a comma
                // and the second does not, as JSON requires.
                text += "  " + value[i].dump() + (i + 1 < value.size() ? ",\n" : "\n");
            }
            text += " ]";
        } else {
            text += value.dump();
        }
    }
    return text + "\n}\n";
}

// Fills error only on failure. The checks inside the try block cover the kind of each field, and
// those after it cover the ranges that the rest of the replay relies on.
std::optional<ReplayFile> ParseReplayFile(std::string_view text, std::string& error) {
    const std::optional<Json> parsed = platform::ParseJsonText(text);
    if (!parsed || !parsed->is_object()) {
        error = "it is not a JSON object";
        return std::nullopt;
    }
    const Json& json = *parsed;
    // Returns an empty result so that a failing check can set the reason and leave in one
    // statement.
    auto fail = [&](std::string what) -> std::optional<ReplayFile> {
        error = std::move(what);
        return std::nullopt;
    };
    // The format is compared before any other field is read, so a file of another format is
    // refused for that reason and not for a field it lacks.
    if (!json.contains("format") || json["format"] != ReplayFile::kFormat) {
        return fail("it is not a replay of format " + std::to_string(ReplayFile::kFormat));
    }
    ReplayFile replay;
    // at() throws for a missing key or index and get() for a value of the wrong kind; the handler
    // below turns both into an ordinary error text.
    try {
        replay.build = json.at("build").get<std::string>();
        replay.seed = json.at("seed").get<std::uint64_t>();
        if (!json.at("mode").is_null()) {
            const std::string mode = json.at("mode").get<std::string>();
            // Names are matched against ModeOptionName, which the writer uses too; a new option
            // must be listed here before its recordings can be read.
            for (ModeOption option :
                 {ModeOption::MovesEasy, ModeOption::MovesHard, ModeOption::Time}) {
                if (mode == ModeOptionName(option)) {
                    replay.mode = option;
                }
            }
            if (!replay.mode) {
                return fail("it names an unknown way of playing '" + mode + "'");
            }
        }
        replay.autoPlay = json.at("auto").get<bool>();
        replay.clockStart = json.at("clockStart").get<std::int64_t>();
        for (const Json& screen : json.at("screens")) {
            replay.screens.push_back({screen.at(0).get<std::int64_t>(),
                                      {screen.at(1).get<int>(), screen.at(2).get<int>()}});
        }
        for (const Json& run : json.at("frameTimes")) {
            replay.frameTimes.push_back({run.at(0).get<std::int64_t>(), run.at(1).get<float>()});
        }
        replay.frames = json.at("frames").get<std::int64_t>();
        if (!readRecords(json.at("startRecords"), replay.startRecords)) {
            return fail("its starting records are not an object");
        }
        for (const Json& entry : json.at("inputs")) {
            std::optional<RecordedInput> input = readInput(entry);
            if (!input) {
                return fail("an input entry is damaged: " + platform::ToJsonText(entry));
            }
            replay.inputs.push_back(std::move(*input));
        }
        const Json& end = json.at("end");
        // Any JSON value is accepted, null included, because a run can end with no game on screen.
        replay.end.game = end.at("game");
        if (!readRecords(end.at("records"), replay.end.records)) {
            return fail("its final records are not an object");
        }
    } catch (const Json::exception& e) {
        return fail(std::string("a field is missing or of the wrong kind (") + e.what() + ")");
    }
    // The replay takes its first window size from screens.front(), so an empty list cannot pass.
    // Zero frames is allowed.
    if (replay.screens.empty() || replay.frames < 0) {
        return fail("it has no screen size or a negative frame count");
    }
    for (const RecordedScreen& screen : replay.screens) {
        // Both sides must lie between 1 and 8192, ends included: 8192 passes, while 0 and 8193 are
        // refused.
        if (screen.size.width < 1 || screen.size.height < 1 || screen.size.width > 8192 ||
            screen.size.height > 8192) {
            return fail("it has an impossible screen size");
        }
    }
    return replay;
}

} // namespace zt::app
