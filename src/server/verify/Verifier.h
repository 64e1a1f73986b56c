#pragma once

// A verifier: takes the queue's games one at a time and settles each by playing its replay in
// a child process of the game (zentarow --verify FILE), bounded by ChildLimits. Any number of
// verifiers share one database; a game whose verifier stopped is taken again when its lock runs
// out, and after kMaxAttempts takes without a verdict it is refused (verifier_failed), so one
// replay that kills verifiers cannot hold the queue.

#include "server/store/Store.h"
#include "server/verify/ChildRun.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace zt::server {

inline constexpr std::int32_t kMaxAttempts = 3;
// Inflated, a replay of an hour's play is a few megabytes at most.
inline constexpr std::size_t kMaxReplayBytes = 8 * 1024 * 1024;

struct VerifierSettings {
    std::string gameProgram;   // the game's binary (zentarow), this server's own build
    std::string worker;        // this verifier's name in the queue's locks
    std::string scratchFolder; // where a replay is written for the game to read
    ChildLimits limits;
    std::int64_t lockSeconds = 120; // longer than limits.wallClock: a live verifier keeps its game
    std::vector<std::string> environment; // the game's, without a games server to talk to
};

enum class VerifyStep { Settled, Idle, Failed };

class Verifier {
public:
    Verifier(Store& store, VerifierSettings settings, std::function<std::int64_t()> clock);

    // Takes one game and settles it: Idle when the queue had none, Failed when the database
    // failed (one log line) or the game could not be judged (it is taken again later).
    VerifyStep Step();

    // Steps until stop is set, resting between empty looks at the queue.
    void Run(const std::atomic<bool>& stop);

private:
    std::optional<GameVerdict> verdictFor(const VerifyJob& job);

    Store& store_;
    VerifierSettings settings_;
    std::function<std::int64_t()> clock_;
};

} // namespace zt::server
