#include "server/verify/Verifier.h"

#include "platform/Base64.h"
#include "platform/Deflate.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "server/verify/ReplayJudgement.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace zt::server {
namespace {

template <class T> const StoreError* failed(const StoreResult<T>& result) {
    return std::get_if<StoreError>(&result);
}

GameVerdict rejected(std::string reason) {
    return GameVerdict{GameStatus::Rejected, std::move(reason), ""};
}

} // namespace

Verifier::Verifier(Store& store, VerifierSettings settings, std::function<std::int64_t()> clock)
    : store_(store), settings_(std::move(settings)), clock_(std::move(clock)) {}

std::optional<GameVerdict> Verifier::verdictFor(const VerifyJob& job) {
    const std::optional<std::string> compressed = platform::FromBase64(job.game.replay);
    platform::InflateProblem problem = platform::InflateProblem::None;
    const std::optional<std::string> text =
        compressed ? platform::Inflate(*compressed, kMaxReplayBytes, problem) : std::nullopt;
    if (!text) {
        return rejected(problem == platform::InflateProblem::TooLarge ? "too_large" : "bad_replay");
    }
    JudgedStart start;
    if (job.game.dailyDay) {
        StoreResult<std::optional<std::int64_t>> issued =
            store_.IssuedSeed(*job.game.dailyDay, job.game.playTypeMode);
        if (const StoreError* error = failed(issued)) {
            platform::Log("verifier: reading a daily seed failed: " + error->message);
            return std::nullopt;
        }
        start.issuedSeed = std::get<std::optional<std::int64_t>>(issued);
    }
    const std::string file = (std::filesystem::path(settings_.scratchFolder) /
                              ("game-" + std::to_string(job.jobId) + ".json"))
                                 .string();
    if (!platform::WriteFileAtomic(file, *text)) {
        platform::Log("verifier: cannot write " + file);
        return std::nullopt;
    }
    const ChildOutcome run = RunChild(settings_.gameProgram, {"zentarow", "--verify", file},
                                      settings_.environment, settings_.limits);
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    if (run.end == ChildOutcome::End::NotStarted) {
        platform::Log("verifier: the game " + settings_.gameProgram + " did not start: " + run.why);
        return std::nullopt;
    }
    return JudgeReplayRun(job.game, start, run);
}

VerifyStep Verifier::Step() {
    StoreResult<std::optional<VerifyJob>> taken =
        store_.TakeJob(settings_.worker, clock_(), settings_.lockSeconds);
    if (const StoreError* error = failed(taken)) {
        platform::Log("verifier: taking a game failed: " + error->message);
        return VerifyStep::Failed;
    }
    const std::optional<VerifyJob>& job = std::get<std::optional<VerifyJob>>(taken);
    if (!job) {
        return VerifyStep::Idle;
    }
    std::optional<GameVerdict> verdict = job->attempts > kMaxAttempts
                                             ? std::optional(rejected("verifier_failed"))
                                             : verdictFor(*job);
    if (!verdict) {
        // Left locked: the game is taken again when the lock runs out, by any verifier.
        return VerifyStep::Failed;
    }
    StoreResult<bool> settled = store_.FinishJob(job->jobId, settings_.worker, *verdict);
    if (const StoreError* error = failed(settled)) {
        platform::Log("verifier: settling game " + std::to_string(job->jobId) +
                      " failed: " + error->message);
        return VerifyStep::Failed;
    }
    return VerifyStep::Settled;
}

void Verifier::Run(const std::atomic<bool>& stop) {
    while (!stop.load()) {
        const VerifyStep step = Step();
        if (step != VerifyStep::Settled) {
            // An empty queue or a database that failed: look again soon, not in a spin.
            for (int rest = 0; rest < 10 && !stop.load(); ++rest) {
                std::this_thread::sleep_for(
                    std::chrono::milliseconds(step == VerifyStep::Idle ? 50 : 200));
            }
        }
    }
}

} // namespace zt::server
