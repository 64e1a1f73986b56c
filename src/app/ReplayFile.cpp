#include "app/ReplayFile.h"

#include "app/ReplayRecordText.h"
#include "autotrace/SkillModel.h"

#include <algorithm>
#include <array>
#include <limits>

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

constexpr std::array<std::pair<engine::TouchSample::Kind, std::string_view>, 3> kTouchKinds{{
    {engine::TouchSample::Kind::Down, "down"},
    {engine::TouchSample::Kind::Move, "move"},
    {engine::TouchSample::Kind::Up, "up"},
}};

Json inputJson(const RecordedInput& entry) {
    const engine::FrameInput& in = entry.input;
    Json json;
    json["frame"] = entry.frame;
    // Only what is set, so a quiet frame costs a few bytes.
    if (!in.touches.empty()) {
        Json touches = Json::array();
        for (const engine::TouchSample& sample : in.touches) {
            Json kind = namesOf(std::vector{sample.kind}, kTouchKinds).at(0);
            touches.push_back({std::move(kind), sample.position.x, sample.position.y});
        }
        json["touches"] = std::move(touches);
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

// The bounds of each number a replay holds: what the game can have recorded, so that a changed
// file cannot overflow the clock or be cut to a narrower type on its way into the run.
constexpr std::int64_t kLastClockStart = 253402300799;                // 9999-12-31 23:59:59 UTC
constexpr std::int64_t kMostFrames = std::numeric_limits<int>::max(); // --frames is an int
constexpr int kLargestScreen = 8192;
constexpr float kLongestFrameSeconds = 1.0f; // the backends report at most a tenth of that
constexpr float kFarthestTouch = 65536.0f;   // eight of the largest screens off

const Json& member(const Json& object, std::string_view key) {
    static const Json absent;
    if (!object.is_object()) {
        return absent;
    }
    const auto found = object.find(key);
    return found != object.end() ? *found : absent;
}

const Json& entryOf(const Json& list, std::size_t index) {
    static const Json absent;
    return list.is_array() && index < list.size() ? list[index] : absent;
}

template <typename Number>
bool readInRange(const Json& value, Number least, Number most, Number& out) {
    Number read{};
    if (!platform::ReadValue(value, read) || read < least || read > most) {
        return false;
    }
    out = read;
    return true;
}

bool readFlag(const Json& object, std::string_view key, bool& out) {
    const Json& value = member(object, key);
    if (value.is_null()) {
        out = false;
        return true;
    }
    return platform::ReadValue(value, out);
}

bool readPoint(const Json& x, const Json& y, engine::Vec2& out) {
    return readInRange(x, -kFarthestTouch, kFarthestTouch, out.x) &&
           readInRange(y, -kFarthestTouch, kFarthestTouch, out.y);
}

bool readTouches(const Json& json, std::vector<engine::TouchSample>& out) {
    if (json.is_null()) {
        return true;
    }
    if (!json.is_array()) {
        return false;
    }
    for (const Json& entry : json) {
        engine::TouchSample sample;
        std::vector<engine::TouchSample::Kind> kind;
        if (!entry.is_array() || entry.size() != 3 ||
            !valuesOf(Json::array({entry[0]}), kTouchKinds, kind) ||
            !readPoint(entry[1], entry[2], sample.position)) {
            return false;
        }
        sample.kind = kind.front();
        out.push_back(sample);
    }
    return true;
}

// The touch of an older recording, one position a frame with flags for what happened to it,
// as the samples it stands for. `touch` is how the recording left the touch before this frame.
struct OneSampleTouch {
    bool held = false;
    engine::Vec2 position;
};
bool readOneSampleTouch(const Json& json, OneSampleTouch& touch,
                        std::vector<engine::TouchSample>& out) {
    using Kind = engine::TouchSample::Kind;
    const Json& point = member(json, "touch");
    engine::Vec2 at;
    bool held = false;
    bool down = false;
    bool up = false;
    if (!point.is_array() || point.size() != 2 || !readPoint(point[0], point[1], at) ||
        !readFlag(json, "held", held) || !readFlag(json, "down", down) ||
        !readFlag(json, "up", up)) {
        return false;
    }
    bool holding = touch.held;
    if (holding && up) {
        out.push_back({Kind::Up, at});
        holding = false;
    }
    if (!holding && down) {
        out.push_back({Kind::Down, at});
        holding = true;
    }
    if (holding && !held) {
        out.push_back({Kind::Up, at}); // down and up within the frame
        holding = false;
    }
    if (holding && out.empty() && at != touch.position) {
        out.push_back({Kind::Move, at});
    }
    touch = {holding, at};
    return true;
}

std::optional<RecordedInput> readInput(const Json& json, int format, OneSampleTouch& oneSample) {
    RecordedInput entry;
    if (!readInRange(member(json, "frame"), std::int64_t{0}, kMostFrames, entry.frame) ||
        !readFlag(json, "back", entry.input.backKeyDown)) {
        return std::nullopt;
    }
    const bool touches = format == 1 ? readOneSampleTouch(json, oneSample, entry.input.touches)
                                     : readTouches(member(json, "touches"), entry.input.touches);
    if (!touches) {
        return std::nullopt;
    }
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
        records[name] = RecordTextJson(text);
    }
    return {{"game", outcome.game}, {"records", std::move(records)}};
}

bool readRecords(const Json& json, std::map<std::string, std::string>& out) {
    if (!json.is_object()) {
        return false;
    }
    for (const auto& [name, value] : json.items()) {
        std::optional<std::string> text = RecordTextOf(value);
        if (!text) {
            return false;
        }
        out[name] = std::move(*text);
    }
    return true;
}

// The seed, the way of playing, the clock and the frame count; false with the reason in error.
bool readHeader(const Json& json, ReplayFile& replay, std::string& error) {
    const Json& build = member(json, "build");
    const Json& mode = member(json, "mode");
    if (!build.is_string() || !(mode.is_null() || mode.is_string())) {
        error = "its build or way of playing is not a text";
        return false;
    }
    replay.build = build.get<std::string>();
    if (mode.is_string()) {
        const std::string name = mode.get<std::string>();
        for (ModeOption option : {ModeOption::MovesEasy, ModeOption::MovesHard, ModeOption::Time}) {
            if (name == ModeOptionName(option)) {
                replay.mode = option;
            }
        }
        if (!replay.mode) {
            error = "it names an unknown way of playing '" + name + "'";
            return false;
        }
    }
    if (const Json& skill = member(json, "skill"); !skill.is_null()) {
        replay.skill = skill.is_string() ? SkillFromName(skill.get<std::string>()) : std::nullopt;
        if (!replay.skill) {
            error = "it names no known skill of automatic play";
            return false;
        }
    }
    const struct {
        const char* key;
        bool read;
    } fields[] = {
        {"seed", platform::ReadValue(member(json, "seed"), replay.seed)},
        {"auto", platform::ReadValue(member(json, "auto"), replay.autoPlay)},
        {"clockStart", readInRange(member(json, "clockStart"), std::int64_t{0}, kLastClockStart,
                                   replay.clockStart)},
        {"frames",
         readInRange(member(json, "frames"), std::int64_t{0}, kMostFrames, replay.frames)},
    };
    for (const auto& field : fields) {
        if (!field.read) {
            error =
                std::string("its ") + field.key + " is missing, of the wrong kind or out of range";
            return false;
        }
    }
    return true;
}

// The screens and the frame times; false with the reason in error.
bool readFrames(const Json& json, ReplayFile& replay, std::string& error) {
    const Json& screens = member(json, "screens");
    const Json& times = member(json, "frameTimes");
    if (!screens.is_array() || screens.empty() || !times.is_array()) {
        error = "it has no screen size or no frame times";
        return false;
    }
    for (const Json& entry : screens) {
        RecordedScreen screen;
        if (!readInRange(entryOf(entry, 0), std::int64_t{0}, kMostFrames, screen.frame) ||
            !readInRange(entryOf(entry, 1), 1, kLargestScreen, screen.size.width) ||
            !readInRange(entryOf(entry, 2), 1, kLargestScreen, screen.size.height)) {
            error = "it has an impossible screen size: " + platform::ToJsonText(entry);
            return false;
        }
        replay.screens.push_back(screen);
    }
    for (const Json& entry : times) {
        FrameTimeRun run;
        if (!readInRange(entryOf(entry, 0), std::int64_t{0}, kMostFrames, run.frames) ||
            !readInRange(entryOf(entry, 1), 0.0f, kLongestFrameSeconds, run.seconds)) {
            error = "it has an impossible frame time: " + platform::ToJsonText(entry);
            return false;
        }
        replay.frameTimes.push_back(run);
    }
    return true;
}

// The inputs, the records it starts from and what it ended with; false with the reason in error.
bool readPlay(const Json& json, int format, ReplayFile& replay, std::string& error) {
    if (!readRecords(member(json, "startRecords"), replay.startRecords)) {
        error = "its starting records are not an object of record texts";
        return false;
    }
    const Json& inputs = member(json, "inputs");
    if (!inputs.is_array()) {
        error = "its inputs are not a list";
        return false;
    }
    OneSampleTouch oneSample;
    for (const Json& entry : inputs) {
        std::optional<RecordedInput> input = readInput(entry, format, oneSample);
        if (!input) {
            error = "an input entry is damaged: " + platform::ToJsonText(entry);
            return false;
        }
        replay.inputs.push_back(std::move(*input));
    }
    const Json& end = member(json, "end");
    replay.end.game = member(end, "game");
    if (!readRecords(member(end, "records"), replay.end.records)) {
        error = "its final records are not an object of record texts";
        return false;
    }
    return true;
}

} // namespace

std::string ReplayFileText(const ReplayFile& replay) {
    Json json;
    json["format"] = replay.fromGameStart ? ReplayFile::kGameStartFormat : ReplayFile::kFormat;
    json["build"] = replay.build;
    json["seed"] = replay.seed;
    json["mode"] = replay.mode ? Json(ModeOptionName(*replay.mode)) : Json(nullptr);
    json["auto"] = replay.autoPlay;
    if (replay.fromGameStart) {
        json["begins"] = "game";
    }
    if (replay.skill) {
        json["skill"] = SkillName(*replay.skill);
    }
    json["clockStart"] = replay.clockStart;
    Json screens = Json::array();
    for (const RecordedScreen& screen : replay.screens) {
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
        start[name] = RecordTextJson(text);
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
        text += first ? " " : ",\n ";
        first = false;
        text += platform::ToJsonText(Json(key)) + ": ";
        if (key == "inputs" && !value.empty()) {
            text += "[\n";
            for (std::size_t i = 0; i < value.size(); ++i) {
                text +=
                    "  " + platform::ToJsonText(value[i]) + (i + 1 < value.size() ? ",\n" : "\n");
            }
            text += " ]";
        } else {
            text += platform::ToJsonText(value);
        }
    }
    return text + "\n}\n";
}

std::optional<ReplayFile> ParseReplayFile(std::string_view text, std::string& error) {
    std::string why;
    const std::optional<Json> parsed =
        platform::ParseJsonText(text, platform::ReplayJsonLimits, why);
    if (!parsed || !parsed->is_object()) {
        error = parsed ? "it is not a JSON object" : "it " + why;
        return std::nullopt;
    }
    const Json& json = *parsed;
    const Json& format = member(json, "format");
    if (format != ReplayFile::kFormat && format != ReplayFile::kOneSampleFormat &&
        format != ReplayFile::kGameStartFormat) {
        error = "it is not a replay of format " + std::to_string(ReplayFile::kOneSampleFormat) +
                " to " + std::to_string(ReplayFile::kGameStartFormat);
        return std::nullopt;
    }
    ReplayFile replay;
    replay.fromGameStart = format == ReplayFile::kGameStartFormat;
    if (replay.fromGameStart && member(json, "begins") != "game") {
        error = "it is of format 3 but does not begin with the game";
        return std::nullopt;
    }
    if (!readHeader(json, replay, error) || !readFrames(json, replay, error) ||
        !readPlay(json, format.get<int>(), replay, error)) {
        return std::nullopt;
    }
    if (replay.fromGameStart && !replay.mode) {
        error = "it begins with the game but names no way of playing";
        return std::nullopt;
    }
    return replay;
}

} // namespace zt::app
