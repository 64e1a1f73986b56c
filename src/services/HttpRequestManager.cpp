#include "services/HttpRequestManager.h"

#include "engine/World.h"
#include "platform/Crypto.h"
#include "platform/DeviceIdentifier.h"
#include "platform/Log.h"
#include "platform/SystemTime.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#ifndef ZT_PLAY_LOG_BASE_URL
#define ZT_PLAY_LOG_BASE_URL ""
#endif

namespace zt {
namespace {

// The row is the slider's index and the columns are the form names of its value and its goal.
// Reordering the rows would send figures under the wrong colour.
constexpr const char* kColours[4][2] = {
    {"red", "red_goal"}, {"blue", "blue_goal"}, {"green", "green_goal"}, {"yellow", "yellow_goal"}};

// The whole text has to be a number: "12" passes, while "12a", " 12" and an empty text fail. A
// leading minus is accepted, a plus is not.
bool wholeNumber(const std::string& text, std::int64_t& out) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc{} && stop == end && !text.empty();
}

// Tests of the real program switch the play log on at run time, towards their own server on the
// loopback address; only a build for tests reads the variable, so a shipped game never does.
std::string testServerBaseUrl() {
#ifdef ZT_PLAY_LOG_TEST_SWITCH
    const char* value = std::getenv("ZENTAROW_TEST_PLAY_LOG_URL");
    if (value != nullptr && std::string_view(value).starts_with("http://127.0.0.1:")) {
        return value;
    }
#endif
    return {};
}

} // namespace

bool HttpRequestManager::PlayLogBuild() {
    if (!testServerBaseUrl().empty()) {
        return true;
    }
#ifdef ZT_PLAY_LOG
    return !PlayLogBaseUrl().empty();
#else
    return false;
#endif
}

std::string HttpRequestManager::PlayLogBaseUrl() {
    const std::string test = testServerBaseUrl();
    return test.empty() ? std::string(ZT_PLAY_LOG_BASE_URL) : test;
}

std::string HttpRequestManager::calcMd5(const std::string& text) {
    return platform::Md5Hex(text);
}

std::string HttpRequestManager::PercentText(std::int32_t value, std::int32_t goal) {
    const float percent = static_cast<float>(value) / static_cast<float>(goal) * 100.0f;
    // A goal of 0 is not an error here: 0 of 0 gives "NaN" and 5 of 0 gives "Infinity". These
    // spellings are written by hand because to_chars would produce "nan" and "inf".
    if (std::isnan(percent)) {
        return "NaN";
    }
    if (std::isinf(percent)) {
        return percent > 0 ? "Infinity" : "-Infinity";
    }
    char text[32];
    // At most seven significant digits and no trailing zeros: 3 of 4 becomes "75" and 1 of 8
    // becomes "12.5".
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, percent, std::chars_format::general, 7);
    return error == std::errc{} ? std::string(text, end) : std::string("NaN");
}

void HttpRequestManager::Start() {
    deviceId = calcMd5(platform::DeviceUniqueIdentifier());
    startTime = std::to_string(platform::SystemTime::Now());
    Slider.fill(0);
    SliderGoal.fill(0);
}

// playTime is a moment on the same clock as startTime, not a duration. With startTime "1000" and
// playTime "1090" the result is "90"; if either text is not a number, out is left untouched and
// the caller sends nothing.
bool HttpRequestManager::secondsSinceStart(std::string& out) const {
    std::int64_t now = 0;
    std::int64_t started = 0;
    if (!wholeNumber(playTime, now) || !wholeNumber(startTime, started)) {
        platform::Log("HttpRequestManager: the play time \"" + playTime + "\" or start time \"" +
                      startTime + "\" is no whole number; the record is not sent");
        return false;
    }
    out = std::to_string(now - started);
    return true;
}

void HttpRequestManager::appendSliders(platform::FormFields& fields, bool asPercent) const {
    for (std::size_t i = 0; i < 4; ++i) {
        // Only the value can be a percentage; the goal is sent as a plain count in both cases. For
        // value 3 and goal 4, red is "75" or "3" while red_goal is "4".
        fields.emplace_back(kColours[i][0], asPercent ? PercentText(Slider[i], SliderGoal[i])
                                                      : std::to_string(Slider[i]));
        fields.emplace_back(kColours[i][1], std::to_string(SliderGoal[i]));
    }
}

// These fields are common to the detail, level and moves records, so a change here reaches all
// three. InsertPlayTBL builds its own list.
platform::FormFields HttpRequestManager::levelFields(const std::string& seconds) const {
    return {{"device_id", deviceId},
            {"start_time", startTime},
            {"level", std::to_string(level)},
            {"score", std::to_string(score)},
            {"rest_of_moves", std::to_string(restOfMoves)},
            {"level_moves", std::to_string(levelMoves)},
            {"play_time", seconds}};
}

void HttpRequestManager::InsertPlayTBL() {
    std::string seconds;
    // The debug switch is tested first, so with it off a malformed time is not even logged.
    if (!debug || !secondsSinceStart(seconds)) {
        return;
    }
    platform::FormFields fields = {{"play_type", std::to_string(playType)},
                                   {"play_mode", std::to_string(playMode)},
                                   {"level", std::to_string(level)},
                                   {"score", std::to_string(score)},
                                   {"reason", std::to_string(reason)},
                                   {"version_level_data", std::to_string(versionLevelData)},
                                   {"version_ai", std::to_string(versionAI)},
                                   {"play_time", seconds},
                                   {"device_id", deviceId},
                                   {"start_time", startTime}};
    appendSliders(fields, false);
    post(urlPlayTBL, std::move(fields));
}

void HttpRequestManager::InsertPlayDetailTBL() {
    std::string seconds;
    if (!debug || !secondsSinceStart(seconds)) {
        return;
    }
    platform::FormFields fields = levelFields(seconds);
    appendSliders(fields, false);
    post(urlPlayDetailTBL, std::move(fields));
}

void HttpRequestManager::InsertPlayLevelTBL() {
    std::string seconds;
    if (!debug || !secondsSinceStart(seconds)) {
        return;
    }
    post(urlPlayLevelTBL, levelFields(seconds));
}

void HttpRequestManager::InsertPlayMovesTBL() {
    std::string seconds;
    if (!debug || !secondsSinceStart(seconds)) {
        return;
    }
    platform::FormFields fields = levelFields(seconds);
    fields.insert(fields.end(), {{"combo_count", std::to_string(comboCount)},
                                 {"path_points", std::to_string(pathPoints)},
                                 {"version_level_data", std::to_string(versionLevelData)},
                                 {"play_type", std::to_string(playType)},
                                 {"play_mode", std::to_string(playMode)}});
    // The moves record is the one that reports its sliders as percentages.
    appendSliders(fields, true);
    post(urlPlayMovesTBL, std::move(fields));
}

void HttpRequestManager::post(const std::string& script, platform::FormFields fields) {
    const std::string address = url + script;
    // Each post keeps its own routine; the component does not wait for one to start another.
    // One the client refused (over its rate or its requests in flight) is dropped: it waits for
    // nothing, and the client has counted it.
    if (auto request = platform::StartHttpPostForm(address, fields); !request->Refused()) {
        StartRoutine(HttpPost(std::move(request)));
    }
}

void HttpRequestManager::Get(const std::string& address) {
    if (auto request = platform::StartHttpGet(address); !request->Refused()) {
        StartRoutine(HttpGet(std::move(request)));
    }
}

engine::Routine HttpRequestManager::HttpPost(std::shared_ptr<platform::HttpRequest> request) {
    ++waiting;
    co_await CheckTimeOut(std::move(request), timeoutsec);
    --waiting;
}

engine::Routine HttpRequestManager::HttpGet(std::shared_ptr<platform::HttpRequest> request) {
    ++waiting;
    co_await CheckTimeOut(request, timeoutsec);
    --waiting;
    if (!request->IsDone()) {
        co_return; // still running: nothing to tell yet
    }
    if (const std::string error = request->Error(); !error.empty()) {
        platform::Log("HttpGet NG: " + error);
    } else {
        platform::Log("HttpGet OK: " + request->Text());
    }
}

engine::Routine HttpRequestManager::CheckTimeOut(std::shared_ptr<platform::HttpRequest> request,
                                                 float timeout) {
    // Time is measured from here and compared once per frame, so a wait can overrun the limit by
    // up to a frame. A request that is already done returns without waiting for a frame at all.
    const double noted = World().TimeSinceStart();
    // The request is left to finish on its own: only the wait ends.
    while (!request->IsDone() && World().TimeSinceStart() - noted < timeout) {
        co_await engine::NextFrame();
    }
}

} // namespace zt
