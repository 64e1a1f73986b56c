#pragma once

// A recorded game as plain data, and its file: small JSON that a person can read in a bug
// report. It holds everything a run depends on besides the build itself: the seed, the way of
// playing, the screen, the clock at the start, the saved records the game started from, every
// frame's time and the input of every frame that had any (each touch sample, key and event);
// and, to check a replay against, the game and the records as they stood at the end.
//
// A replay plays a whole run from its first frame, or (format 3, "begins": "game") a game from
// the frame its game scene was built: what an online game sends, which the player entered from
// the menu at some frame of a longer run. Such a replay's run starts the game directly in its
// way of playing, lets the frames before the game scene pass with no input, and plays the
// recording from the frame that builds the scene; its start records are those the game scene
// was built from, and only the game on screen is compared at its end (the run's other records
// are not the game's to reproduce).
//
// Format 2 keeps every touch sample of a frame. Format 1, which kept one touch position a frame
// with flags for its press and release, still reads: each of its frames becomes the samples it
// stands for (a press, a move to the new position, a release).

#include "app/CommandLine.h"
#include "engine/Input.h"
#include "platform/Json.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zt::app {

struct RecordedInput {
    std::int64_t frame = 0;
    engine::FrameInput input;
};

// A run of frames that all advanced the clocks by the same time.
struct FrameTimeRun {
    std::int64_t frames = 0;
    float seconds = 0;
};

struct RecordedScreen {
    std::int64_t frame = 0;
    engine::ScreenSize size;
};

// What a run left behind: the game on screen and the decrypted record files by name.
struct RunOutcome {
    platform::Json game;
    std::map<std::string, std::string> records;
    friend bool operator==(const RunOutcome&, const RunOutcome&) = default;
};

struct ReplayFile {
    static constexpr int kFormat = 2;
    static constexpr int kOneSampleFormat = 1; // read, never written
    static constexpr int kGameStartFormat = 3; // a replay that begins with the game scene

    std::string build; // BuildFingerprint() of the recording build
    std::uint64_t seed = 0;
    std::optional<ModeOption> mode;
    bool autoPlay = false;
    bool fromGameStart = false;  // frame 0 is the frame that built the game scene
    std::optional<Skill> skill;  // how automatic play played; kept only when chosen
    std::int64_t clockStart = 0; // SystemTime at the first frame
    std::map<std::string, std::string> startRecords;
    std::vector<RecordedScreen> screens; // the first entry is the screen at frame 0
    std::vector<FrameTimeRun> frameTimes;
    std::vector<RecordedInput> inputs; // in frame order, at most one per frame
    std::int64_t frames = 0;
    RunOutcome end;
};

std::string ReplayFileText(const ReplayFile& replay);
// The replay, or nothing with the reason in error.
std::optional<ReplayFile> ParseReplayFile(std::string_view text, std::string& error);

} // namespace zt::app
