#include "server/verify/ReplayJudgement.h"

#include "platform/Json.h"

#include <csignal>

namespace zt::server {
namespace {

GameVerdict rejected(std::string reason) {
    return GameVerdict{GameStatus::Rejected, std::move(reason), ""};
}

// The last line of the output that is a JSON object: the game prints its own lines first.
std::optional<platform::Json> proofLine(const std::string& out) {
    std::size_t end = out.size();
    while (end > 0) {
        std::size_t start = out.rfind('\n', end - 1);
        start = start == std::string::npos ? 0 : start + 1;
        const std::string_view line(out.data() + start, end - start);
        if (!line.empty() && line.front() == '{') {
            std::string error;
            std::optional<platform::Json> json =
                platform::ParseJsonText(line, platform::FileJsonLimits, error);
            return json && json->is_object() ? json : std::nullopt;
        }
        end = start == 0 ? 0 : start - 1;
    }
    return std::nullopt;
}

std::int64_t integer(const platform::Json& json, const char* key) {
    return json.contains(key) && json[key].is_number_integer() ? json[key].get<std::int64_t>() : -1;
}

bool flag(const platform::Json& json, const char* key) {
    return json.contains(key) && json[key].is_boolean() && json[key].get<bool>();
}

std::optional<GameVerdict> judgeProblem(const std::string& problem) {
    if (problem == "other_build") {
        return GameVerdict{GameStatus::Unverified, "other_build", ""};
    }
    if (problem == "too_long") {
        return rejected("too_long");
    }
    if (problem == "not_a_replay") {
        return rejected("bad_replay");
    }
    return std::nullopt; // unreadable: the verifier's own file went missing
}

} // namespace

std::optional<GameVerdict> JudgeReplayRun(const GameSubmission& game, const JudgedStart& start,
                                          const ChildOutcome& run) {
    // Out of time or memory: the replay asked for more than any game takes.
    if (run.end == ChildOutcome::End::TimedOut ||
        (run.end == ChildOutcome::End::Signalled && (run.code == SIGXCPU || run.code == SIGKILL ||
                                                     run.code == SIGSEGV || run.code == SIGABRT))) {
        return rejected("too_long");
    }
    const std::optional<platform::Json> proof = proofLine(run.out);
    if (run.end != ChildOutcome::End::Exited || !proof) {
        return std::nullopt;
    }
    const platform::Json& json = *proof;
    if (json.contains("problem") && json["problem"].is_string()) {
        return judgeProblem(json["problem"].get<std::string>());
    }
    if (flag(json, "auto") || !flag(json, "fresh")) {
        return rejected("not_a_new_game");
    }
    if (game.dailyDay && start.issuedSeed != game.seed) {
        return rejected("seed_not_issued");
    }
    // Seeds are unsigned in the game; the API keeps them to 63 bits.
    if (!json.contains("seed") || !json["seed"].is_number_unsigned() ||
        json["seed"].get<std::uint64_t>() != static_cast<std::uint64_t>(game.seed)) {
        return rejected("seed_differs");
    }
    if (!flag(json, "reproduced")) {
        return rejected("replay_differs");
    }
    if (!flag(json, "over")) {
        return rejected("not_finished");
    }
    if (integer(json, "playTypeMode") != game.playTypeMode ||
        integer(json, "score") != game.score || integer(json, "level") != game.level) {
        return rejected("score_differs");
    }
    const std::string playKey = json.contains("playKey") && json["playKey"].is_string()
                                    ? json["playKey"].get<std::string>()
                                    : "";
    return GameVerdict{GameStatus::Verified, "", playKey};
}

} // namespace zt::server
