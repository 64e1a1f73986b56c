#pragma once

// What a replay proves, for the games server's verifier (--verify): the game it starts,
// the game it ends with when this build plays it, and whether that is the end it recorded. One
// JSON line, so the verifier reads it without knowing the game:
//
//   {"build": "...", "seed": 77, "mode": 0, "auto": false, "fresh": true, "frames": 5400,
//    "playKey": "64 hex digits", "reproduced": true, "score": 1234, "level": 5, "over": true}
//
// or, when the replay is not played at all, {"problem": "other_build", "message": "..."} with
// the problem one of unreadable, not_a_replay, other_build and too_long.

#include "app/ReplayFile.h"
#include "platform/Json.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zt::app {

// The most frames a verified replay may run: an hour at 60 frames a second.
inline constexpr std::int64_t kMaxVerifiedFrames = 216000;

// A hash of what the replay plays (its seed, way of playing, start, frame times and input),
// not of what it says it ended with nor of the build: the same play in other bytes has the same
// key.
std::string PlayKey(const ReplayFile& replay);

platform::Json ReplayProblem(std::string_view problem, std::string_view message);
platform::Json ReplayProof(const ReplayFile& replay, const RunOutcome& replayed);

} // namespace zt::app
