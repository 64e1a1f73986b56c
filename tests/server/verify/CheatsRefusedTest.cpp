// Every cheat the verifier refuses, each a row: a game and its replay as a client might send
// them, played by the real game in a child process, and the status and reason it ends with. The
// honest game is a committed recording of a time game played to its end (score 8, level 1,
// seed 11).

#include "platform/Base64.h"
#include "platform/Crypto.h"
#include "platform/Deflate.h"
#include "platform/Json.h"
#include "server/store/Store.h"
#include "server/verify/Verifier.h"
#include "support/TemporaryDataFolder.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace zt::server {
namespace {

using platform::Json;

constexpr std::int64_t kNow = 1'767'268'800; // 2026-01-01 12:00 UTC
constexpr std::int64_t kDay = 20454;
constexpr std::int32_t kTimeMode = 2;

Json honestReplay() {
    std::ifstream in(std::string(ZT_TEST_REPLAYS_DIR) + "/time-over.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    return platform::ParseJsonText(text.str(), {64, 1024}, error).value_or(Json());
}

std::string sent(const std::string& text) {
    return platform::Base64(platform::Deflate(text));
}

GameSubmission claimOf(const std::string& id, const std::string& replay) {
    return GameSubmission{
        id, kTimeMode, 8, 1, 11, std::nullopt, kNow, replay, platform::Sha256Hex(replay)};
}

template <class T> T Ok(StoreResult<T> result) {
    if (const StoreError* error = std::get_if<StoreError>(&result)) {
        ADD_FAILURE() << error->message;
        return T{};
    }
    return std::move(std::get<T>(result));
}

class Verification : public ::testing::Test {
protected:
    void SetUp() override {
        factory = std::get<0>(MakeStoreFactory("sqlite:" + folder.File("games.sqlite")));
        store = std::move(std::get<0>(factory->Open()));
        ASSERT_FALSE(std::holds_alternative<StoreError>(store->Migrate()));
        mika = Ok(store->CreateAccount("token-mika", "Mika", kNow));
        kai = Ok(store->CreateAccount("token-kai", "Kai", kNow));
        settings.gameProgram = ZT_TEST_GAME_PROGRAM;
        settings.worker = "test";
        settings.scratchFolder = folder.Path();
        settings.environment = {"PATH=/usr/bin:/bin", "TMPDIR=" + folder.Path()};
    }

    // Sends the game and runs the verifier until the queue is empty (a bounded number of steps).
    GameEntry Settle(const Account& account, const GameSubmission& game) {
        Ok(store->AddGame(account.id, game, kNow));
        Verifier verifier(*store, settings, [this] { return clock; });
        for (int step = 0; step < 8 && verifier.Step() != VerifyStep::Idle; ++step) {
            clock += settings.lockSeconds; // a failed take is free again at the next step
        }
        for (const GameEntry& entry : Ok(store->RecentGames(account.id, 50))) {
            if (entry.game.gameId == game.gameId) {
                return entry;
            }
        }
        ADD_FAILURE() << "no game " << game.gameId;
        return {};
    }

    std::int64_t BestScore(const Account& account) {
        for (const BoardRow& row :
             Ok(store->Top(BoardKey{kTimeMode, BoardValue::Score, BoardPeriod::AllTime, 0}, 10))) {
            if (row.accountId == account.id) {
                return row.value;
            }
        }
        return -1;
    }

    zt::test::TemporaryDataFolder folder;
    std::unique_ptr<StoreFactory> factory;
    std::unique_ptr<Store> store;
    Account mika;
    Account kai;
    VerifierSettings settings;
    std::int64_t clock = kNow;
};

TEST_F(Verification, TheHonestGameIsVerifiedAndRanked) {
    const GameEntry entry =
        Settle(mika, claimOf("g-1", sent(platform::ToJsonText(honestReplay()))));
    EXPECT_EQ(entry.status, GameStatus::Verified) << entry.reason;
    EXPECT_EQ(BestScore(mika), 8);
}

struct Cheat {
    const char* name;
    std::function<void(Json& replay)> editReplay;        // the replay's JSON, before it is sent
    std::function<void(GameSubmission& game)> editClaim; // the game as sent
    GameStatus status;
    const char* reason;
};

TEST_F(Verification, EachCheatIsRefusedWithItsReason) {
    const auto none = [](auto&) {};
    const std::vector<Cheat> cheats = {
        {"a raised score with an honest replay", none, [](GameSubmission& g) { g.score = 9000; },
         GameStatus::Rejected, "score_differs"},
        {"a raised level", none, [](GameSubmission& g) { g.level = 2; }, GameStatus::Rejected,
         "score_differs"},
        {"another way of playing", none, [](GameSubmission& g) { g.playTypeMode = 0; },
         GameStatus::Rejected, "score_differs"},
        {"an edited input", [](Json& r) { r["inputs"] = Json::array(); }, none,
         GameStatus::Rejected, "replay_differs"},
        {"an edited recorded end", [](Json& r) { r["end"]["game"]["score"] = 9000; },
         [](GameSubmission& g) { g.score = 9000; }, GameStatus::Rejected, "replay_differs"},
        {"another build's replay", [](Json& r) { r["build"] = "0123456789abcdef"; }, none,
         GameStatus::Unverified, "other_build"},
        {"a seed the replay does not play", none, [](GameSubmission& g) { g.seed = 12; },
         GameStatus::Rejected, "seed_differs"},
        {"a daily game on a seed never issued", none,
         [](GameSubmission& g) { g.dailyDay = kDay + 1; }, GameStatus::Rejected, "seed_not_issued"},
        {"a game resumed from a saved game",
         [](Json& r) {
             r["startRecords"]["game.dat"] = Json({{"Score", 9000}});
         },
         none, GameStatus::Rejected, "not_a_new_game"},
        {"automatic play", [](Json& r) { r["auto"] = true; }, none, GameStatus::Rejected,
         "not_a_new_game"},
        {"a replay that stops before its game is over",
         [](Json& r) {
             std::string error;
             std::ifstream in(std::string(ZT_TEST_REPLAYS_DIR) + "/time.json");
             std::stringstream text;
             text << in.rdbuf();
             r = platform::ParseJsonText(text.str(), {64, 1024}, error).value_or(Json());
         },
         none, GameStatus::Rejected, "not_finished"},
        {"a replay that never ends",
         [](Json& r) {
             r["frames"] = 10'000'000;
             r["frameTimes"] = Json::array({Json::array({10'000'000, 0.04})});
         },
         none, GameStatus::Rejected, "too_long"},
    };
    int index = 0;
    for (const Cheat& cheat : cheats) {
        SCOPED_TRACE(cheat.name);
        Json replay = honestReplay();
        cheat.editReplay(replay);
        // Bytes of its own (trailing spaces), so no row is refused for reusing another's.
        GameSubmission game = claimOf("cheat-" + std::to_string(index),
                                      sent(platform::ToJsonText(replay) + std::string(index, ' ')));
        ++index;
        cheat.editClaim(game);
        const GameEntry entry = Settle(kai, game);
        EXPECT_EQ(entry.status, cheat.status);
        EXPECT_EQ(entry.reason, cheat.reason);
    }
    EXPECT_EQ(BestScore(kai), -1);
}

TEST_F(Verification, AReplayThatIsNoReplayIsRefused) {
    const std::string honest = platform::ToJsonText(honestReplay());
    const std::string stream = platform::Deflate(honest);
    struct Case {
        const char* name;
        std::string sent;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"cut short", platform::Base64(stream.substr(0, stream.size() / 2)), "bad_replay"},
        {"not a zlib stream", platform::Base64("plain text"), "bad_replay"},
        {"not a replay file", sent("{\"format\": 2}"), "bad_replay"},
        {"too large once inflated", sent(std::string(kMaxReplayBytes + 1, ' ')), "too_large"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GameEntry entry = Settle(kai, claimOf("bad-" + std::to_string(index++), c.sent));
        EXPECT_EQ(entry.status, GameStatus::Rejected);
        EXPECT_EQ(entry.reason, c.reason);
    }
}

TEST_F(Verification, AReplayIsOneAccountsAndOneDaysOnly) {
    const std::string honest = platform::ToJsonText(honestReplay());
    Ok(store->IssueSeed(kDay, kTimeMode, 11));
    GameSubmission daily = claimOf("d-1", sent(honest));
    daily.dailyDay = kDay;
    EXPECT_EQ(Settle(mika, daily).status, GameStatus::Verified);

    // The same bytes, for another account: refused as they arrive.
    const GameEntry copied = Settle(kai, claimOf("k-1", sent(honest)));
    EXPECT_EQ(copied.reason, "reused");
    // The same play in other bytes (spaced differently), for another account or the same one.
    const std::string respaced = platform::ToJsonText(honestReplay()) + "\n";
    EXPECT_EQ(Settle(kai, claimOf("k-2", sent(respaced))).reason, "reused");
    EXPECT_EQ(Settle(mika, claimOf("m-2", sent(respaced + " "))).reason, "reused");
    // For another day, whose seed it does not play.
    Ok(store->IssueSeed(kDay + 1, kTimeMode, 99));
    GameSubmission tomorrow = claimOf("d-2", sent(respaced + "  "));
    tomorrow.dailyDay = kDay + 1;
    EXPECT_EQ(Settle(mika, tomorrow).reason, "seed_not_issued");
    EXPECT_EQ(BestScore(kai), -1);
}

TEST_F(Verification, AGameTheGameCannotJudgeIsTriedAgainThenRefused) {
    settings.gameProgram = folder.File("no-such-game");
    const GameEntry entry =
        Settle(mika, claimOf("g-1", sent(platform::ToJsonText(honestReplay()))));
    EXPECT_EQ(entry.status, GameStatus::Rejected);
    EXPECT_EQ(entry.reason, "verifier_failed");
}

TEST_F(Verification, AGameThatOutrunsTheWallClockIsKilledAndRefused) {
    settings.limits.wallClock = std::chrono::milliseconds(1);
    const GameEntry entry =
        Settle(mika, claimOf("g-1", sent(platform::ToJsonText(honestReplay()))));
    EXPECT_EQ(entry.status, GameStatus::Rejected);
    EXPECT_EQ(entry.reason, "too_long");
}

} // namespace
} // namespace zt::server
