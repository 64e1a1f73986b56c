#pragma once

// What a game's replay proves, judged from what the game printed when it played the replay
// (zentarow --verify, app/ReplayVerification.h) and the game as the client named it. Plain
// data in, a verdict out: every cheat the verifier refuses is a case of this function.

#include "server/store/Store.h"
#include "server/verify/ChildRun.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zt::server {

// The seed the server issued for the game's day and way of playing, for a daily game.
struct JudgedStart {
    std::optional<std::int64_t> issuedSeed;
};

// The verdict, or nothing when the run gave none to judge (the game could not be started, or
// ended without its line): the verification failed, not the game, and is tried again.
std::optional<GameVerdict> JudgeReplayRun(const GameSubmission& game, const JudgedStart& start,
                                          const ChildOutcome& run);

} // namespace zt::server
