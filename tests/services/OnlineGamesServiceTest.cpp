// The online games service against a fake server behind its HTTP seam: what the outbox keeps
// across a kill, a resend after a lost answer, the back-off, the outbox's bounds, a transfer's
// merge, and the token kept out of the log.

#include "services/OnlineGamesService.h"

#include "FakeGamesServer.h"
#include "persistence/ConfigDataController.h"
#include "persistence/GameDataController.h"
#include "persistence/RankingDataController.h"
#include "persistence/SaveFileKey.h"
#include "persistence/ScoreDataController.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "services/AchievementInfo.h"
#include "services/DailyChallenge.h"
#include "services/DeviceRecords.h"
#include "services/Lang.h"
#include "services/OnlineAnalytics.h"
#include "services/OnlineAnswers.h"
#include "services/Ranking.h"
#include "services/SceneParameter.h"
#include "support/LogCapture.h"
#include "support/RecordingGamesService.h"
#include "support/TemporaryDataFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>

namespace zt {
namespace {

using test::FakeGamesServer;

void resetRecords() {
    ConfigDataController::ResetInstance();
    ScoreDataController::ResetInstance();
    GameDataController::ResetInstance();
    RankingDataController::ResetInstance();
}

class OnlineService : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetDataFolder(folder.Path());
        resetRecords();
    }
    void TearDown() override {
        SetGamesService(nullptr);
        service.reset();
        resetRecords();
    }

    // A new service over the folder, as a start of the game makes it.
    OnlineGamesService& start() {
        OnlineServiceSetup setup;
        setup.serverUrl = FakeGamesServer::Url;
        setup.folder = folder.Path();
        setup.key = std::string(SaveFileKey());
        setup.local = &local;
        setup.start = server.Start();
        setup.clock = [this] { return now; };
        service = std::make_unique<OnlineGamesService>(std::move(setup));
        SetGamesService(service.get());
        return *service;
    }
    void signIn() {
        service->SignIn([](bool) {});
    }
    // Frames over the given seconds of the service's clock.
    void run(double seconds) {
        for (double end = now + seconds; now < end; now += 0.25) {
            service->Poll();
        }
        service->Poll();
    }
    std::size_t pending(OutboxKind kind) const {
        return service->PendingOutbox().Oldest(kind, Outbox::kMaxEntries).size();
    }

    test::TemporaryDataFolder folder;
    FakeGamesServer server;
    test::RecordingGamesService local;
    std::unique_ptr<OnlineGamesService> service;
    double now = 1000.0;
};

TEST_F(OnlineService, WhatWasReportedOfflineSurvivesAKillAndReachesTheServerOnce) {
    server.down = true;
    start();
    signIn();
    Ranking::ReportGameOverData(PlayTypeMode::MovesHard, 1234, 7);
    service->ReportProgress(AchievementInfo::GetId(16), 100.0f, [](bool) {});
    run(10);
    // The local service had everything at once; the outbox keeps the score and level as one.
    EXPECT_EQ(local.scores.size(), 2u);
    EXPECT_EQ(pending(OutboxKind::Score), 1u);
    EXPECT_EQ(pending(OutboxKind::Achievement), 1u);
    EXPECT_FALSE(service->SignedIn());

    service.reset(); // killed: nothing more is sent, nothing is lost
    server.down = false;
    start();
    signIn();
    run(1);
    ASSERT_EQ(server.scores.size(), 1u);
    const platform::Json& report = server.scores.begin()->second;
    EXPECT_EQ(report["mode"], 1);
    EXPECT_EQ(report["score"], 1234);
    EXPECT_EQ(report["level"], 7);
    ASSERT_EQ(server.unlocks.size(), 1u);
    EXPECT_EQ(server.unlocks[0]["index"], 16);
    EXPECT_EQ(service->PendingOutbox().Entries().size(), 0u);
    EXPECT_EQ(service->AccountName(), "Player 7");
}

TEST_F(OnlineService, AReportWhoseAnswerWasLostIsSentAgainUnderItsIdAndCountsOnce) {
    start();
    signIn();
    run(1);
    server.loseAnswers = true;
    service->ReportScore(LeaderboardScoreId(PlayTypeMode::Time), 500, [](bool) {});
    run(1);
    EXPECT_EQ(server.scoreRequests, 1);
    EXPECT_EQ(pending(OutboxKind::Score), 1u);
    server.loseAnswers = false;
    run(Backoff::kFirstSeconds + 1);
    EXPECT_EQ(server.scoreRequests, 2);
    EXPECT_EQ(server.scores.size(), 1u);
    EXPECT_EQ(pending(OutboxKind::Score), 0u);
}

TEST_F(OnlineService, AServerThatNoLongerKnowsTheTokenGetsANewAccountAndTheWaitingReports) {
    start();
    signIn();
    run(1);
    ASSERT_TRUE(service->SignedIn());
    server.Token = "a1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8f90";
    service->ReportScore(LeaderboardScoreId(PlayTypeMode::Time), 500, [](bool) {});
    run(4 * Backoff::kFirstSeconds);
    // The refused token sent the device back to sign in, not round the back-off for ever.
    EXPECT_EQ(server.CallsTo("POST", "/v1/accounts"), 2u);
    EXPECT_EQ(server.scores.size(), 1u);
    EXPECT_EQ(pending(OutboxKind::Score), 0u);
}

TEST_F(OnlineService, ADownServerIsTriedAfterAWaitThatDoublesAndResetsOnAnAnswer) {
    server.down = true;
    start();
    signIn();
    const auto signUps = [&] { return server.CallsTo("POST", "/v1/accounts"); };
    run(0);
    EXPECT_EQ(signUps(), 1u);
    // Each wait is twice the one before: 2, 4, 8, 16 seconds after each failure.
    run(1.5);
    EXPECT_EQ(signUps(), 1u);
    run(1);
    EXPECT_EQ(signUps(), 2u);
    run(28.5);
    EXPECT_EQ(signUps(), 5u);
    EXPECT_EQ(service->ServerBackoff().NextWait(), 64.0);
    server.down = false;
    run(40);
    EXPECT_TRUE(service->SignedIn());
    EXPECT_EQ(service->ServerBackoff().NextWait(), Backoff::kFirstSeconds);
}

// The day's seeds come down into the daily record while the server answers; a daily game
// played offline waits in the outbox and reaches the server with its day and seed.
TEST_F(OnlineService, TheDailySeedsAreKeptAheadAndADailyGamePlayedOfflineIsSentLater) {
    server.daily = platform::Json::parse(R"({"day": 20454, "date": "2026-01-01",
        "seeds": [11, 22, 33], "endsIn": 3600,
        "next": {"day": 20455, "date": "2026-01-02", "seeds": [44, 55, 66], "endsIn": 90000}})");
    start();
    signIn();
    run(1);
    const DailyRecord record = LoadDailyRecord(folder.Path(), std::string(SaveFileKey()));
    EXPECT_EQ(DailyGameAt(record, 20455 * 86400 + 60), (DailyGame{20455, 1, 55}));
    EXPECT_EQ(server.CallsTo("GET", "/v1/daily"), 1u);
    run(OnlineGamesService::kDailyEverySeconds / 2);
    EXPECT_EQ(server.CallsTo("GET", "/v1/daily"), 1u) << "asked once an hour";

    server.down = true;
    service->ReportDailyGame(
        DailyGameResult{DailyGame{20455, 1, 55}, 12340, 7, 20455 * 86400 + 60});
    run(10);
    EXPECT_EQ(pending(OutboxKind::Score), 1u);
    service.reset();
    server.down = false;
    start();
    signIn();
    run(1);
    ASSERT_EQ(server.scores.size(), 1u);
    const platform::Json& report = server.scores.begin()->second;
    EXPECT_EQ(report["daily"], 20455);
    EXPECT_EQ(report["seed"], 55);
    EXPECT_EQ(report["mode"], 1);
    EXPECT_EQ(report["score"], 12340);
    EXPECT_EQ(report["level"], 7);
    EXPECT_EQ(service->PendingOutbox().Entries().size(), 0u);
}

TEST(OnlineBackoff, TheWaitDoublesUpToFiveMinutesAndRequestsSentTogetherCountOnce) {
    Backoff backoff;
    double now = 0;
    for (const double wait : {2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 128.0, 256.0, 300.0, 300.0}) {
        backoff.Failed(now, now);
        backoff.Failed(now, now); // a second kind sent at the same moment
        EXPECT_FALSE(backoff.Ready(now + wait - 0.01)) << wait;
        EXPECT_TRUE(backoff.Ready(now + wait)) << wait;
        now += wait;
    }
    backoff.Succeeded();
    EXPECT_TRUE(backoff.Ready(now));
    EXPECT_EQ(backoff.NextWait(), Backoff::kFirstSeconds);
}

class OutboxBounds : public ::testing::Test {
protected:
    static OutboxEntry entry(OutboxKind kind, int value, std::size_t padding = 0) {
        platform::Json body = platform::Json::object();
        body[kind == OutboxKind::Score || kind == OutboxKind::Game ? "score" : "index"] = value;
        if (padding > 0) {
            body["pad"] = std::string(padding, 'x');
        }
        return {kind, "id" + std::to_string(static_cast<int>(kind)) + "-" + std::to_string(value),
                body};
    }
    std::size_t count(OutboxKind kind) const {
        return box.Oldest(kind, Outbox::kMaxEntries * 2).size();
    }
    test::TemporaryDataFolder folder;
    Outbox box{folder.Path(), std::string(SaveFileKey())};
};

TEST_F(OutboxBounds, OverTheBoundsTheOldestEventsGoFirstThenTheLowestScoresNeverAnAchievement) {
    test::LogCapture log;
    for (int i = 0; i < 100; ++i) {
        box.Add(entry(OutboxKind::Achievement, i));
        box.Add(entry(OutboxKind::Analytics, i));
        box.Add(entry(OutboxKind::Score, 1000 - i));
    }
    EXPECT_EQ(box.Entries().size(), 300u);
    for (int i = 100; i < 350; ++i) {
        box.Add(entry(OutboxKind::Analytics, i));
    }
    EXPECT_EQ(box.Entries().size(), Outbox::kMaxEntries);
    EXPECT_EQ(count(OutboxKind::Analytics), 300u);
    EXPECT_EQ(box.Oldest(OutboxKind::Analytics, 1)[0].id, "id2-50"); // the oldest fifty went
    EXPECT_EQ(count(OutboxKind::Score), 100u);
    EXPECT_TRUE(log.Contains("dropped 1 analytics events and 0 score reports"));

    // Achievements push out every event, then the lowest scores; all of them stay.
    for (int i = 100; i < 600; ++i) {
        box.Add(entry(OutboxKind::Achievement, i));
    }
    EXPECT_EQ(count(OutboxKind::Analytics), 0u);
    EXPECT_EQ(count(OutboxKind::Score), 0u);
    EXPECT_EQ(count(OutboxKind::Achievement), 600u);

    // And what is kept is what a restart reads.
    Outbox again{folder.Path(), std::string(SaveFileKey())};
    again.Load();
    EXPECT_EQ(again.Entries(), box.Entries());
}

TEST_F(OutboxBounds, TheByteBoundDropsTheLowestScoreAndASaveReplacesTheLastOne) {
    // Two of these fit within the bound, three do not.
    const std::size_t large = Outbox::kMaxBytes * 2 / 5;
    box.Add(entry(OutboxKind::Score, 10, large));
    box.Add(entry(OutboxKind::Game, 5, large));
    box.Add(entry(OutboxKind::Score, 30, large));
    ASSERT_EQ(count(OutboxKind::Score), 2u);
    EXPECT_EQ(count(OutboxKind::Game), 0u); // the lowest, a game or a report
    EXPECT_EQ(box.Oldest(OutboxKind::Score, 2)[0].id, "id0-10");
    EXPECT_EQ(box.Oldest(OutboxKind::Score, 2)[1].id, "id0-30");
    box.Add(entry(OutboxKind::Save, 1));
    box.Add(entry(OutboxKind::Save, 2));
    ASSERT_EQ(count(OutboxKind::Save), 1u);
    EXPECT_EQ(box.Oldest(OutboxKind::Save, 1)[0].id, "id3-2");
}

TEST_F(OnlineService, ATransferCodeMovesTheDeviceAndKeepsTheBestOfBoth) {
    {
        ScoreDataController& written = ScoreDataController::Instance();
        written.Data.Best[0] = 100;
        written.Data.Best[1] = 5;
        written.Data.Level[1] = 3;
        ASSERT_TRUE(written.SaveData());
    }
    // No screen has loaded the best scores in this run: the merge still starts from the file.
    ScoreDataController::ResetInstance();
    ScoreDataController& scores = ScoreDataController::Instance();
    CloudRecords other;
    other.bestScores.Best[0] = 50;
    other.bestScores.Best[1] = 80;
    other.bestScores.Level[1] = 9;
    other.settings.Achieve[4] = 1;
    other.playedAt = 1;
    server.save = CloudSaveBody(other);
    start();
    signIn();
    run(1);

    std::optional<OnlineOutcome> wrong;
    service->EnterTransferCode("ZZZZ-9999", [&](OnlineOutcome o) { wrong = o; });
    std::optional<OnlineOutcome> outcome;
    service->EnterTransferCode(FakeGamesServer::Code, [&](OnlineOutcome o) { outcome = o; });
    run(1);
    ASSERT_TRUE(wrong && outcome);
    EXPECT_FALSE(wrong->ok);
    // The player reads the game's own words for an unknown code, not the server's.
    EXPECT_EQ(wrong->message, Lang::Instance().GetText("Online_UnknownCode"));
    EXPECT_TRUE(outcome->ok);
    EXPECT_EQ(service->AccountName(), "Mika");
    EXPECT_EQ(scores.Data.Best[0], 100);
    EXPECT_EQ(scores.Data.Best[1], 80);
    EXPECT_EQ(scores.Data.Level[1], 9);
    EXPECT_EQ(ConfigDataController::Instance().Data.Achieve[4], 1);
    // The merged records go up under the new account, and it is the one kept for next time.
    run(OnlineGamesService::kSaveEverySeconds + 1);
    ASSERT_TRUE(server.save.has_value());
    EXPECT_EQ((*server.save)["bestScores"], CloudSaveBody(DeviceCloudRecords())["bestScores"]);
    EXPECT_EQ(server.calls.back().authorization, "Bearer " + server.TransferToken);
}

TEST_F(OnlineService, ChangesOfTheRecordsGoUpAsOneSaveEveryFewSecondsAndOneMoreAtTheEnd) {
    ScoreDataController& scores = ScoreDataController::Instance();
    scores.Data.Best[2] = 1; // a device that has played: nothing comes down
    start();
    signIn();
    run(1);
    const auto puts = [&] { return server.CallsTo("PUT", "/v1/save"); };
    for (int best = 10; best <= 30; best += 10) {
        scores.Data.Best[0] = best;
        ASSERT_TRUE(scores.SaveData());
        run(0.5);
    }
    EXPECT_EQ(puts(), 1u);
    EXPECT_EQ((*server.save)["bestScores"]["Best"][0], 10);
    run(OnlineGamesService::kSaveEverySeconds);
    EXPECT_EQ(puts(), 2u);
    EXPECT_EQ((*server.save)["bestScores"]["Best"][0], 30);

    scores.Data.Best[0] = 40;
    ASSERT_TRUE(scores.SaveData());
    service.reset(); // the end of the run: the save waits in the outbox
    start();
    signIn();
    run(1);
    EXPECT_EQ(puts(), 3u);
    EXPECT_EQ((*server.save)["bestScores"]["Best"][0], 40);
}

TEST_F(OnlineService, AnalyticsEventsStayInTheLocalLogAndReachTheServerInBatches) {
    start();
    OnlineAnalytics analytics(*service, folder.Path());
    for (int i = 0; i < 150; ++i) {
        analytics.LogEvent("UsedItem_Hint", {{"count", i}});
    }
    EXPECT_EQ(pending(OutboxKind::Analytics), 150u);
    signIn();
    run(1);
    EXPECT_EQ(server.events, 150u);
    EXPECT_EQ(server.CallsTo("POST", "/v1/analytics"), 2u);
    EXPECT_EQ(pending(OutboxKind::Analytics), 0u);
    std::ifstream log(folder.File("analytics.jsonl"));
    std::size_t lines = 0;
    for (std::string line; std::getline(log, line);) {
        ++lines;
    }
    EXPECT_EQ(lines, 150u);
}

TEST_F(OnlineService, TheTokenAppearsInNoLogLineAndNotInTheClearOnDisk) {
    test::LogCapture log;
    server.down = true;
    start();
    signIn();
    run(3);
    server.down = false;
    run(3);
    service->ReportScore(LeaderboardScoreId(PlayTypeMode::MovesEasy), 10, [](bool) {});
    server.loseAnswers = true;
    run(1);
    server.loseAnswers = false;
    service->SetAccountName("Kai", [](OnlineOutcome) {});
    service->EnterTransferCode(FakeGamesServer::Code, [](OnlineOutcome) {});
    run(10);
    service.reset();
    ASSERT_EQ(server.calls.back().authorization, "Bearer " + server.TransferToken);
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find(server.Token), std::string::npos) << line;
        EXPECT_EQ(line.find(server.TransferToken), std::string::npos) << line;
    }
    for (const char* file : {"account.dat", "outbox.dat"}) {
        std::ifstream in(folder.File(file), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_FALSE(bytes.empty()) << file;
        EXPECT_EQ(bytes.find(server.TransferToken), std::string::npos) << file;
    }
    // The next start goes on with the new account and makes none.
    const std::size_t signUps = server.CallsTo("POST", "/v1/accounts");
    start();
    signIn();
    run(1);
    EXPECT_EQ(server.calls.back().authorization, "Bearer " + server.TransferToken);
    EXPECT_EQ(server.CallsTo("POST", "/v1/accounts"), signUps);
}

} // namespace
} // namespace zt
