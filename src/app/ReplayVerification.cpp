#include "app/ReplayVerification.h"

#include "board/Enumerations.h"
#include "platform/Crypto.h"

namespace zt::app {
namespace {

// A game saved in progress is a game the replay did not play from its start.
bool startsFresh(const ReplayFile& replay) {
    return !replay.startRecords.contains("game.dat") &&
           !replay.startRecords.contains("game_back.dat");
}

std::int64_t integerOf(const platform::Json& game, const char* key) {
    return game.is_object() && game.contains(key) && game[key].is_number_integer()
               ? game[key].get<std::int64_t>()
               : -1;
}

} // namespace

std::string PlayKey(const ReplayFile& replay) {
    ReplayFile play = replay;
    play.build.clear();
    play.clockStart = 0;
    play.end = RunOutcome{};
    return platform::Sha256Hex(ReplayFileText(play));
}

platform::Json ReplayProblem(std::string_view problem, std::string_view message) {
    platform::Json json = platform::Json::object();
    json["problem"] = std::string(problem);
    json["message"] = std::string(message);
    return json;
}

platform::Json ReplayProof(const ReplayFile& replay, const RunOutcome& replayed) {
    platform::Json json = platform::Json::object();
    json["build"] = replay.build;
    json["seed"] = replay.seed;
    json["mode"] = replay.mode ? platform::Json(static_cast<int>(*replay.mode)) : platform::Json();
    json["auto"] = replay.autoPlay;
    json["fresh"] = startsFresh(replay);
    json["frames"] = replay.frames;
    json["playKey"] = PlayKey(replay);
    json["reproduced"] = replayed == replay.end;
    const platform::Json& game = replayed.game;
    json["score"] = integerOf(game, "score");
    json["level"] = integerOf(game, "level");
    json["playTypeMode"] = integerOf(game, "playTypeMode");
    const std::int64_t status = integerOf(game, "status");
    json["over"] = status == static_cast<std::int64_t>(GameStatus::GameOver) ||
                   status == static_cast<std::int64_t>(GameStatus::GameEnd);
    return json;
}

} // namespace zt::app
