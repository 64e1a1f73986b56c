#pragma once

// The play-log uploader: posts records of a play as HTML form posts to the play-log server,
// one per game, per level (short and in detail) and per move. It keeps the values of the current
// play in its own fields, which the caller fills through the setters before an insert, and adds
// an identifier of the installation and the time it started.
//
// It is off (debug false) unless a play-log build turns it on: then every insert starts its
// post at once, and each post waits up to timeoutsec for the answer; the answer, an error and
// a time-out are all ignored. The transfer itself runs outside the frame and is bounded there
// (platform/HttpClient.h: a few in flight, connections reused, answer size and time capped).
// A post the client refuses (over its rate, which automatic play would exceed hundreds of
// times over, or beyond its requests in flight) is dropped; the client counts it.

#include "engine/Component.h"
#include "engine/Routine.h"
#include "platform/HttpClient.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace zt {

class HttpRequestManager : public engine::Component {
public:
    // The build's choice: whether the game posts its play log, and where ("" when no server
    // was given, which keeps it off). A build for tests also takes a loopback server from
    // ZENTAROW_TEST_PLAY_LOG_URL at run time (ZT_PLAY_LOG_TEST_SWITCH).
    static bool PlayLogBuild();
    static std::string PlayLogBaseUrl();

    bool debug = false;
    std::string url = PlayLogBaseUrl() + "apps/zentarow3/";
    std::string urlPlayTBL = "qarth_playtbl.php";
    std::string urlPlayDetailTBL = "qarth_playdetailtbl.php";
    std::string urlPlayLevelTBL = "qarth_playleveltbl.php";
    std::string urlPlayMovesTBL = "qarth_playmovestbl.php";
    std::array<std::int32_t, 4> Slider{};
    std::array<std::int32_t, 4> SliderGoal{};
    float timeoutsec = 5.0f;

    void PlayType(std::int32_t value) { playType = value; }
    void PlayMode(std::int32_t value) { playMode = value; }
    void Level(std::int32_t value) { level = value; }
    void Score(std::int32_t value) { score = value; }
    void Reason(std::int32_t value) { reason = value; }
    void VersionLevelData(std::int32_t value) { versionLevelData = value; }
    std::int32_t VersionLevelData() const { return versionLevelData; }
    void VersionAI(std::int32_t value) { versionAI = value; }
    std::int32_t VersionAI() const { return versionAI; }
    void PlayTime(std::string value) { playTime = std::move(value); }
    void DeviceId(std::string value) { deviceId = std::move(value); }
    void StartTime(std::string value) { startTime = std::move(value); }
    void RestOfMoves(std::int32_t value) { restOfMoves = value; }
    void LevelMoves(std::int32_t value) { levelMoves = value; }
    void ComboCount(std::int32_t value) { comboCount = value; }
    void PathPoints(std::int32_t value) { pathPoints = value; }
    const std::string& DeviceId() const { return deviceId; }
    const std::string& StartTime() const { return startTime; }

    // Each builds its record and starts its post; they return at once.
    void InsertPlayTBL();
    void InsertPlayDetailTBL();
    void InsertPlayLevelTBL();
    void InsertPlayMovesTBL();

    // A GET whose answer or error goes to the log (nothing in the game calls it).
    void Get(const std::string& address);

    // Posts and gets whose wait has not ended yet.
    int Waiting() const { return waiting; }

    // The MD5 digest of the text's bytes as 32 lowercase hexadecimal digits.
    static std::string calcMd5(const std::string& text);
    // The per-move progress text: value / goal × 100 in single precision, shortest general form
    // with up to 7 significant digits ("75", "33.33334" for 1 of 3; "NaN" or "Infinity" for a goal
    // of 0).
    static std::string PercentText(std::int32_t value, std::int32_t goal);

    void Start() override;

private:
    // false (logged) when playTime or startTime is not a whole number.
    bool secondsSinceStart(std::string& out) const;
    // The fields every per-level record starts with, in their order.
    platform::FormFields levelFields(const std::string& seconds) const;
    void appendSliders(platform::FormFields& fields, bool asPercent) const;
    void post(const std::string& script, platform::FormFields fields);
    engine::Routine HttpPost(std::shared_ptr<platform::HttpRequest> request);
    engine::Routine HttpGet(std::shared_ptr<platform::HttpRequest> request);
    engine::Routine CheckTimeOut(std::shared_ptr<platform::HttpRequest> request, float timeout);

    std::int32_t playType = 0;
    std::int32_t playMode = 0;
    std::int32_t level = 0;
    std::int32_t score = 0;
    std::int32_t reason = 0;
    std::int32_t versionLevelData = 0;
    std::int32_t versionAI = 0;
    std::string playTime;
    std::string deviceId;
    std::string startTime;
    std::int32_t restOfMoves = 0;
    std::int32_t levelMoves = 0;
    std::int32_t comboCount = 0;
    std::int32_t pathPoints = 0;
    int waiting = 0;
};

} // namespace zt
