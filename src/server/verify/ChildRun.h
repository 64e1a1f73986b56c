#pragma once

// One run of another program, bounded: its CPU time and address space by rlimits, its output by
// a byte count and the whole run by the wall clock, after which it is killed. The verifier runs
// the game this way, so a replay that would spin, grow or hang costs a bounded share of one
// worker and nothing more.

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace zt::server {

#ifdef ZT_GAME_SANITIZED
inline constexpr std::size_t kDefaultAddressSpace = 0;
#else
inline constexpr std::size_t kDefaultAddressSpace = std::size_t{1} << 30;
#endif

struct ChildLimits {
    int cpuSeconds = 20;
    std::size_t addressSpaceBytes = kDefaultAddressSpace; // 0: no limit
    std::chrono::milliseconds wallClock{30000};
    std::size_t outputBytes = 64 * 1024;
};

struct ChildOutcome {
    enum class End { Exited, Signalled, TimedOut, NotStarted };
    End end = End::NotStarted;
    int code = 0;    // the exit code, or the signal
    std::string out; // its standard output, cut at the limit
    std::string why; // for NotStarted: one line of why
};

// Runs program with args (args[0] is the program's own name) and exactly the environment given,
// its standard input and error on /dev/null.
ChildOutcome RunChild(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& environment, const ChildLimits& limits);

} // namespace zt::server
