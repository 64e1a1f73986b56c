// What proving a score costs: the real game verifying a recorded game in a child process, run
// as the verifier runs it (server/verify/ChildRun.h), and what the replay weighs on the wire.
//
// The played game is the committed time game tests/app/replays/time-over.json: 2000 frames,
// 80 seconds of play to its end. The verifier refuses automatic play and no scripted game of
// ten minutes is committed, so the CPU figures are per minute of that game's play, scaled from
// its 80 seconds (a game's start and its end state are a fixed cost in them: a longer game costs
// less a minute, not more). The ten-minute size is of a replay built from the same file with
// ten minutes of frames and of dense touch input (a traced path every three seconds, a touch
// sample every frame of it), sized and never played: the size of a real long game, not its
// proof.

#include "platform/Deflate.h"
#include "platform/Json.h"
#include "server/verify/ChildRun.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <fstream>
#include <sched.h>
#include <sstream>
#include <sys/resource.h>

namespace zt::server {
namespace {

using platform::Json;

const std::string kGame = ZT_GAME_BINARY;
const std::string kReplay = ZT_VERIFY_REPLAY;
constexpr double kReplayPlaySeconds = 80.0; // 1 frame of 1/30 s and 1999 of 1/25 s
constexpr double kFrameSeconds = 0.04;

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

double childCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// One verification as the verifier runs it; false when the game did not prove the replay.
bool verifyOnce() {
    const ChildOutcome run =
        RunChild(kGame, {"zentarow", "--verify", kReplay}, {"PATH=/usr/bin:/bin"}, ChildLimits{});
    return run.end == ChildOutcome::End::Exited && run.code == 0 &&
           run.out.find("\"reproduced\":true") != std::string::npos;
}

// Runs verifications one after another and reports their children's CPU time.
void runVerifications(benchmark::State& state, bool oneCore) {
    if (oneCore) {
        // The children inherit the set: every game runs on the core this process is on.
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    const double cpuBefore = childCpuSeconds();
    std::int64_t verified = 0;
    for (auto _ : state) {
        if (!verifyOnce()) {
            state.SkipWithError("the game did not verify the replay");
            return;
        }
        ++verified;
    }
    const double cpu = childCpuSeconds() - cpuBefore;
    const double perVerification = cpu / static_cast<double>(verified);
    state.counters["cpu_ms_per_verification"] = perVerification * 1e3;
    state.counters["cpu_ms_per_minute_of_play"] = perVerification * 1e3 * 60.0 / kReplayPlaySeconds;
    state.counters["verifications_per_core_second"] = 1.0 / perVerification;
    state.counters["wall_verifications_per_second"] =
        benchmark::Counter(static_cast<double>(verified), benchmark::Counter::kIsRate);
}

// The CPU one minute of play costs to prove (the child's user and system time).
void BM_VerifyCpuPerMinuteOfPlay(benchmark::State& state) {
    runVerifications(state, false);
}
BENCHMARK(BM_VerifyCpuPerMinuteOfPlay)->Unit(benchmark::kMillisecond)->UseRealTime();

// Verifications one core does in a second: the children pinned to one core, one at a time.
void BM_VerificationsPerSecondOnOneCore(benchmark::State& state) {
    runVerifications(state, true);
}
BENCHMARK(BM_VerificationsPerSecondOnOneCore)->Unit(benchmark::kMillisecond)->UseRealTime();

Json replayJson() {
    std::string error;
    return platform::ParseJsonText(readFile(kReplay), {64, 1024}, error).value_or(Json());
}

// The fixture's game stretched to `seconds` of frames with a traced path every three seconds:
// a touch down, a move every frame for half a second across the board, and up.
// Positions are floats, as the game records them; wholePixels rounds them, for comparison.
Json longReplay(double seconds, bool wholePixels) {
    Json replay = replayJson();
    const auto frames = static_cast<std::int64_t>(seconds / kFrameSeconds);
    replay["frames"] = frames;
    replay["frameTimes"] =
        Json::array({Json::array({1, 1.0 / 30.0}), Json::array({frames - 1, kFrameSeconds})});
    Json inputs = Json::array();
    std::uint32_t random = 11;
    const auto next = [&random] {
        random = random * 1664525u + 1013904223u;
        return static_cast<double>(random >> 8) / static_cast<double>(1u << 24);
    };
    const auto sample = [&](std::int64_t frame, const char* kind, double x, double y) {
        if (wholePixels) {
            x = std::round(x);
            y = std::round(y);
        } else {
            x = static_cast<float>(x);
            y = static_cast<float>(y);
        }
        Json input = Json::object();
        input["frame"] = frame;
        input["touches"] = Json::array({Json::array({kind, x, y})});
        inputs.push_back(std::move(input));
    };
    for (std::int64_t start = 100; start + 20 < frames; start += 75) {
        double x = 40.0 + 370.0 * next();
        double y = 250.0 + 370.0 * next();
        sample(start, "down", x, y);
        for (std::int64_t frame = start + 1; frame < start + 13; ++frame) {
            x += 20.0 * (next() - 0.5);
            y += 20.0 * (next() - 0.5);
            sample(frame, "move", x, y);
        }
        sample(start + 13, "up", x, y);
    }
    replay["inputs"] = std::move(inputs);
    return replay;
}

void reportSize(benchmark::State& state, const std::string& text, double seconds) {
    std::size_t compressed = 0;
    for (auto _ : state) {
        compressed = platform::Deflate(text).size();
        benchmark::DoNotOptimize(compressed);
    }
    state.counters["compressed_bytes"] = static_cast<double>(compressed);
    state.counters["compressed_bytes_per_minute"] =
        static_cast<double>(compressed) * 60.0 / seconds;
    state.counters["json_bytes"] = static_cast<double>(text.size());
}

// The committed 80 s game as it travels (zlib; base64 adds a third on the wire).
void BM_ReplaySize_Recorded80sGame(benchmark::State& state) {
    reportSize(state, readFile(kReplay), kReplayPlaySeconds);
}
BENCHMARK(BM_ReplaySize_Recorded80sGame)->Unit(benchmark::kMicrosecond);

// Target: a ten-minute game's replay under 20 KB compressed.
void BM_ReplaySize_TenMinuteGame_TargetUnder20KB(benchmark::State& state) {
    reportSize(state, platform::ToJsonText(longReplay(600.0, false)), 600.0);
}
BENCHMARK(BM_ReplaySize_TenMinuteGame_TargetUnder20KB)->Unit(benchmark::kMicrosecond);

// For comparison: the same game with its touches at whole pixels, what a recording that
// rounded them would weigh.
void BM_ReplaySize_TenMinuteGameWholePixels(benchmark::State& state) {
    reportSize(state, platform::ToJsonText(longReplay(600.0, true)), 600.0);
}
BENCHMARK(BM_ReplaySize_TenMinuteGameWholePixels)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zt::server
