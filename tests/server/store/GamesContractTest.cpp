#include "StoreContract.h"

#include <atomic>
#include <set>
#include <thread>

namespace zt::server::test {

namespace {

constexpr std::int64_t Thursday = 1767225600; // 2026-01-01 00:00 UTC
constexpr std::int64_t Lock = 60;

GameSubmission Game(const std::string& id, std::int64_t score, const std::string& replay = "",
                    std::optional<std::int64_t> daily = std::nullopt) {
    const std::string bytes = replay.empty() ? "replay-of-" + id : replay;
    return GameSubmission{id, 1, score, 4, 77, daily, Thursday, bytes, "hash-" + bytes};
}

GameVerdict Verified(const std::string& playKey) {
    return GameVerdict{GameStatus::Verified, "", playKey};
}

class GamesContract : public StoreContract {
protected:
    std::int64_t BestScore(const Account& account) {
        for (const BoardRow& row :
             Ok(store->Top(BoardKey{1, BoardValue::Score, BoardPeriod::AllTime, 0}, 100))) {
            if (row.accountId == account.id) {
                return row.value;
            }
        }
        return -1;
    }
};

TEST_P(GamesContract, AGameWaitsPendingAndIsTakenWithEverythingItCarries) {
    const Account mika = NewAccount("Mika");
    const GameEntry added = Ok(store->AddGame(mika.id, Game("g-1", 900, "", 20454), Thursday));
    EXPECT_EQ(added.status, GameStatus::Pending);
    EXPECT_EQ(added.game.dailyDay, std::optional<std::int64_t>(20454));

    const std::optional<VerifyJob> job = Ok(store->TakeJob("w1", Thursday, Lock));
    ASSERT_TRUE(job.has_value());
    EXPECT_EQ(job->accountId, mika.id);
    EXPECT_EQ(job->attempts, 1);
    EXPECT_EQ(job->game.gameId, "g-1");
    EXPECT_EQ(job->game.score, 900);
    EXPECT_EQ(job->game.level, 4);
    EXPECT_EQ(job->game.seed, 77);
    EXPECT_EQ(job->game.dailyDay, std::optional<std::int64_t>(20454));
    EXPECT_EQ(job->game.replay, "replay-of-g-1");
    EXPECT_EQ(job->game.replayHash, "hash-replay-of-g-1");
    // Held by w1: nobody else takes it while the lock lasts.
    EXPECT_FALSE(Ok(store->TakeJob("w2", Thursday + Lock - 1, Lock)).has_value());
}

TEST_P(GamesContract, AVerifiedGameReachesTheBoardsAndARefusedOneDoesNot) {
    const Account mika = NewAccount("Mika");
    const Account kai = NewAccount("Kai");
    Ok(store->AddGame(mika.id, Game("g-1", 900), Thursday));
    Ok(store->AddGame(kai.id, Game("g-2", 5000), Thursday));
    const VerifyJob first = *Ok(store->TakeJob("w1", Thursday, Lock));
    const VerifyJob second = *Ok(store->TakeJob("w1", Thursday, Lock));
    EXPECT_TRUE(Ok(store->FinishJob(first.jobId, "w1", Verified("play-1"))));
    EXPECT_TRUE(Ok(store->FinishJob(second.jobId, "w1",
                                    GameVerdict{GameStatus::Rejected, "score_differs", "play-2"})));

    EXPECT_EQ(BestScore(mika), 900);
    EXPECT_EQ(BestScore(kai), -1);
    const std::vector<GameEntry> kais = Ok(store->RecentGames(kai.id, 10));
    ASSERT_EQ(kais.size(), 1u);
    EXPECT_EQ(kais[0].status, GameStatus::Rejected);
    EXPECT_EQ(kais[0].reason, "score_differs");
    EXPECT_TRUE(kais[0].game.replay.empty());
    // Settled once: a second verdict changes nothing.
    EXPECT_FALSE(Ok(store->FinishJob(second.jobId, "w1", Verified("play-2"))));
    EXPECT_EQ(BestScore(kai), -1);
}

TEST_P(GamesContract, AGameSentAgainIsOneGameAndTheSameBytesOrPlayAreReused) {
    const Account mika = NewAccount("Mika");
    const Account kai = NewAccount("Kai");
    Ok(store->AddGame(mika.id, Game("g-1", 900, "bytes"), Thursday));
    const GameEntry again = Ok(store->AddGame(mika.id, Game("g-1", 900, "bytes"), Thursday + 5));
    EXPECT_EQ(again.status, GameStatus::Pending);
    EXPECT_EQ(again.receivedAt, Thursday);

    const GameEntry copied = Ok(store->AddGame(kai.id, Game("g-9", 900, "bytes"), Thursday));
    EXPECT_EQ(copied.status, GameStatus::Rejected);
    EXPECT_EQ(copied.reason, "reused");

    // The same play in other bytes is caught when its verdict names the play.
    Ok(store->AddGame(kai.id, Game("g-10", 900, "other bytes"), Thursday));
    const VerifyJob mine = *Ok(store->TakeJob("w1", Thursday, Lock));
    const VerifyJob theirs = *Ok(store->TakeJob("w1", Thursday, Lock));
    EXPECT_EQ(mine.accountId, mika.id);
    EXPECT_TRUE(Ok(store->FinishJob(mine.jobId, "w1", Verified("same-play"))));
    EXPECT_TRUE(Ok(store->FinishJob(theirs.jobId, "w1", Verified("same-play"))));
    const std::vector<GameEntry> kais = Ok(store->RecentGames(kai.id, 10));
    ASSERT_EQ(kais.size(), 2u);
    EXPECT_EQ(kais[0].game.gameId, "g-10"); // newest first
    EXPECT_EQ(kais[0].status, GameStatus::Rejected);
    EXPECT_EQ(kais[0].reason, "reused");
    EXPECT_EQ(BestScore(kai), -1);
}

TEST_P(GamesContract, AGameWithoutAReplayIsKeptUnverifiedAndNeverQueued) {
    const Account mika = NewAccount("Mika");
    GameSubmission report = Game("r-1", 900);
    report.replay.clear();
    report.replayHash.clear();
    const GameEntry entry = Ok(store->AddGame(mika.id, report, Thursday));
    EXPECT_EQ(entry.status, GameStatus::Unverified);
    EXPECT_EQ(entry.reason, "no_replay");
    EXPECT_FALSE(Ok(store->TakeJob("w1", Thursday, Lock)).has_value());
    // Two reports without replays are not one replay.
    report.gameId = "r-2";
    EXPECT_EQ(Ok(store->AddGame(mika.id, report, Thursday)).status, GameStatus::Unverified);
}

TEST_P(GamesContract, AGameOfAStoppedVerifierIsTakenAgainAndItsLateVerdictIgnored) {
    const Account mika = NewAccount("Mika");
    Ok(store->AddGame(mika.id, Game("g-1", 900), Thursday));
    const VerifyJob lost = *Ok(store->TakeJob("w1", Thursday, Lock));
    const std::optional<VerifyJob> retaken = Ok(store->TakeJob("w2", Thursday + Lock, Lock));
    ASSERT_TRUE(retaken.has_value());
    EXPECT_EQ(retaken->jobId, lost.jobId);
    EXPECT_EQ(retaken->attempts, 2);
    EXPECT_FALSE(Ok(store->FinishJob(lost.jobId, "w1", Verified("p"))));
    EXPECT_TRUE(Ok(store->FinishJob(lost.jobId, "w2", Verified("p"))));
    EXPECT_EQ(BestScore(mika), 900);
}

TEST_P(GamesContract, VerifiersTakingAtOnceNeverTakeOneGameTwice) {
    constexpr int Games = 40;
    const Account mika = NewAccount("Mika");
    for (int i = 0; i < Games; ++i) {
        Ok(store->AddGame(mika.id, Game("g-" + std::to_string(i), i), Thursday));
    }
    std::atomic<int> failures{0};
    std::vector<std::vector<std::int64_t>> taken(3);
    std::vector<std::thread> verifiers;
    for (std::size_t w = 0; w < taken.size(); ++w) {
        verifiers.emplace_back([&, w] {
            std::unique_ptr<Store> own = OpenStore();
            const std::string name = "w" + std::to_string(w);
            for (int round = 0; round < Games; ++round) { // bounded: each round takes or ends
                StoreResult<std::optional<VerifyJob>> job = own->TakeJob(name, Thursday, Lock);
                if (std::holds_alternative<StoreError>(job)) {
                    ++failures;
                    return;
                }
                const std::optional<VerifyJob>& got = std::get<std::optional<VerifyJob>>(job);
                if (!got) {
                    return;
                }
                taken[w].push_back(got->jobId);
                if (std::holds_alternative<StoreError>(
                        own->FinishJob(got->jobId, name, Verified("p" + got->game.gameId)))) {
                    ++failures;
                }
            }
        });
    }
    for (std::thread& verifier : verifiers) {
        verifier.join();
    }
    EXPECT_EQ(failures.load(), 0);
    std::set<std::int64_t> distinct;
    std::size_t total = 0;
    for (const auto& each : taken) {
        distinct.insert(each.begin(), each.end());
        total += each.size();
    }
    EXPECT_EQ(total, std::size_t{Games});
    EXPECT_EQ(distinct.size(), std::size_t{Games});
}

TEST_P(GamesContract, TheFirstSeedIssuedForADayAndModeIsKept) {
    EXPECT_EQ(Ok(store->IssuedSeed(20454, 0)), std::nullopt);
    EXPECT_EQ(Ok(store->IssueSeed(20454, 0, 111)), 111);
    EXPECT_EQ(Ok(store->IssueSeed(20454, 0, 222)), 111);
    EXPECT_EQ(Ok(store->IssueSeed(20454, 1, 333)), 333);
    EXPECT_EQ(Ok(store->IssuedSeed(20454, 0)), std::optional<std::int64_t>(111));
}

TEST_P(GamesContract, ANameIsReportedOncePerReporter) {
    const Account mika = NewAccount("Mika");
    const Account kai = NewAccount("Kai");
    Ok(store->AddNameReport(NameReport{mika.id, kai.id, Thursday}));
    Ok(store->AddNameReport(NameReport{mika.id, kai.id, Thursday + 9}));
    const std::vector<NameReport> reports = Ok(store->NameReports(10));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].accountId, kai.id);
    EXPECT_EQ(reports[0].at, Thursday);
    EXPECT_EQ(Ok(store->AccountById(kai.id))->name, "Kai");
    EXPECT_FALSE(Ok(store->AccountById(kai.id + 100)).has_value());
}

} // namespace

ZT_STORE_CONTRACT_SUITE(GamesContract);

} // namespace zt::server::test
