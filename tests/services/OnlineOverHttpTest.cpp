// The online service over the desktop's real HTTP client, against a server on the loopback
// address: its requests are JSON, and the token it was given goes in their Authorization header.

#include "persistence/SaveFileKey.h"
#include "persistence/ScoreDataController.h"
#include "platform/DataFolder.h"
#include "services/AchievementInfo.h"
#include "services/OnlineGamesService.h"
#include "support/LoopbackHttpServer.h"
#include "support/RecordingGamesService.h"
#include "support/TemporaryDataFolder.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace zt {
namespace {

TEST(OnlineOverHttp, SignsUpWithJsonAndSendsItsReportsUnderTheToken) {
    test::TemporaryDataFolder folder;
    platform::SetDataFolder(folder.Path());
    ScoreDataController::ResetInstance();
    ScoreDataController::Instance().Data.Best[0] = 1; // a device that has played: no download
    ASSERT_TRUE(ScoreDataController::Instance().SaveData());
    test::LoopbackHttpServer server;
    const std::string token(64, 'c');
    server.AnswerOkWith(201,
                        R"({"account":{"id":3,"name":"Player 3"},"token":")" + token + R"("})");
    test::RecordingGamesService local;
    OnlineServiceSetup setup;
    setup.serverUrl = server.BaseUrl();
    setup.folder = folder.Path();
    setup.key = std::string(SaveFileKey());
    setup.local = &local;
    OnlineGamesService service(std::move(setup));
    service.SignIn([](bool) {});
    service.ReportScore(LeaderboardScoreId(PlayTypeMode::MovesEasy), 42, [](bool) {});
    for (int i = 0; i < 250 && !service.PendingOutbox().Entries().empty(); ++i) {
        service.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(service.SignedIn());
    EXPECT_TRUE(service.IsOnline());
    EXPECT_EQ(service.PendingOutbox().Entries().size(), 0u);
    const std::vector<test::ReceivedRequest> requests = server.Requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/v1/accounts");
    EXPECT_EQ(requests[0].contentType, "application/json");
    EXPECT_EQ(requests[0].authorization, "");
    // After sign-in the day's seeds may be asked for first; the report comes in its own time.
    const auto scores = std::find_if(requests.begin() + 1, requests.end(), [](const auto& request) {
        return request.path == "/v1/scores";
    });
    ASSERT_NE(scores, requests.end());
    EXPECT_EQ(scores->method, "POST");
    EXPECT_EQ(scores->authorization, "Bearer " + token);
    EXPECT_NE(scores->body.find("\"score\":42"), std::string::npos) << scores->body;
    ScoreDataController::ResetInstance();
}

} // namespace
} // namespace zt
