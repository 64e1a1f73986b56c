// In a play-log build the game posts each move, each level passed and the game over; the game
// as shipped creates the uploader switched off.

#include "GameSceneFixture.h"
#include "services/HttpRequestManager.h"
#include "support/LoopbackHttpServer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <thread>

namespace zt {
namespace {

using test::GameSceneFixture;
using test::LoopbackHttpServer;

// Returns the first value posted under the name. The marker keeps a field that was not sent apart
// from one sent empty.
std::string fieldOf(const test::ReceivedRequest& request, const std::string& name) {
    for (const auto& [key, value] : LoopbackHttpServer::FormFields(request.body)) {
        if (key == name) {
            return value;
        }
    }
    return "(absent)";
}

TEST(PlayLog, AMoveAndTheGameOverArePostedWhenThePlayLogIsOn) {
    LoopbackHttpServer server;
    GameSceneFixture game;
    game.PrepareSettings();
    game.Build(test::MovesEasy);
    engine::SceneObject* object = game.world->Find("HttpRequest");
    ASSERT_NE(object, nullptr);
    auto* uploader = object->GetComponent<HttpRequestManager>();
    ASSERT_NE(uploader, nullptr);
    // The default must match the build; it is then switched on by hand, so the rest runs in either
    // kind of build.
    EXPECT_EQ(uploader->debug, HttpRequestManager::PlayLogBuild());
    uploader->debug = true;
    uploader->url = server.BaseUrl() + "apps/zentarow3/";

    // Two moves give one post with 1 move left, one with 0, and the game over.
    game.Player().LevelControl().SetMovesCount(2);
    ASSERT_TRUE(game.TraceBestPath());
    // Read between the two traces: it belongs to the first move, the post with 1 left.
    const std::int32_t points = game.Player().PathTotalPoints();
    ASSERT_TRUE(game.TraceBestPath());
    game.Seconds(0.5f);
    ASSERT_EQ(game.Player().GetGameStatus(), GameStatus::GameOver);
    // Transfers need real time, not only game time. The loop runs frames with 20 ms sleeps, at
    // least 2 seconds in all, and stops early once three posts are in.
    for (int i = 0; i < 100 && server.Requests().size() < 3; ++i) {
        game.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The transfers run side by side, so the server may see them in any order.
    std::map<std::string, test::ReceivedRequest> byMovesLeft;
    // A list rather than a single slot, so a game over posted twice would show in the size.
    std::vector<test::ReceivedRequest> games;
    for (const test::ReceivedRequest& post : server.Requests()) {
        if (post.path == "/apps/zentarow3/qarth_playmovestbl.php") {
            byMovesLeft[fieldOf(post, "rest_of_moves")] = post;
        } else if (post.path == "/apps/zentarow3/qarth_playtbl.php") {
            games.push_back(post);
        }
    }
    ASSERT_EQ(byMovesLeft.size(), 2u);
    // Checked before indexing, because operator[] would silently add an empty request for a
    // missing key.
    ASSERT_TRUE(byMovesLeft.contains("1") && byMovesLeft.contains("0"));
    EXPECT_EQ(fieldOf(byMovesLeft["1"], "path_points"), std::to_string(points));
    EXPECT_EQ(fieldOf(byMovesLeft["1"], "level"), "1");
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(fieldOf(games[0], "score"), std::to_string(game.Player().CurrentScore()));
    EXPECT_EQ(fieldOf(games[0], "reason"), std::to_string(ToInt(game.Player().ReasonOfGameover())));
}

// The moves left when a level ends are those left after its last path: the level-up refills
// the moves at once, and neither that path's record nor the level's may report the refill.
TEST(PlayLog, TheMovesLeftAtALevelsEndAreThoseItsLastPathLeft) {
    LoopbackHttpServer server;
    GameSceneFixture game;
    game.PrepareSettings();
    game.Build(test::MovesEasy);
    engine::SceneObject* object = game.world->Find("HttpRequest");
    ASSERT_NE(object, nullptr);
    auto* uploader = object->GetComponent<HttpRequestManager>();
    ASSERT_NE(uploader, nullptr);
    uploader->debug = true;
    uploader->url = server.BaseUrl() + "apps/zentarow3/";

    LevelController& levels = game.Player().LevelControl();
    const std::string levelMoves = std::to_string(levels.PullMovesValueEachLevel());
    levels.SetMovesCount(9);
    for (int c = 0; c < ColorInfo::ColorCount; ++c) {
        levels.SetSliderValue(c, 1000000);
    }
    ASSERT_TRUE(game.TraceBestPath()); // 8 left
    for (int c = 0; c < ColorInfo::ColorCount; ++c) {
        levels.SetSliderValue(c, 0);
    }
    ASSERT_TRUE(game.TraceBestPath()); // 7 left, and the level is passed
    game.Seconds(4.0f);
    ASSERT_EQ(levels.CurrentLevelCount(), 2) << "the level-up did not come";
    for (int i = 0; i < 100 && server.Requests().size() < 4; ++i) {
        game.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::multiset<std::string> moves;
    std::vector<test::ReceivedRequest> levelRecords;
    for (const test::ReceivedRequest& post : server.Requests()) {
        if (post.path == "/apps/zentarow3/qarth_playmovestbl.php") {
            moves.insert(fieldOf(post, "rest_of_moves"));
        } else if (post.path == "/apps/zentarow3/qarth_playleveltbl.php" ||
                   post.path == "/apps/zentarow3/qarth_playdetailtbl.php") {
            levelRecords.push_back(post);
        }
    }
    EXPECT_EQ(moves, (std::multiset<std::string>{"7", "8"}));
    ASSERT_EQ(levelRecords.size(), 2u);
    for (const test::ReceivedRequest& post : levelRecords) {
        SCOPED_TRACE(post.path);
        EXPECT_EQ(fieldOf(post, "rest_of_moves"), "7");
        EXPECT_EQ(fieldOf(post, "level_moves"), levelMoves);
        EXPECT_EQ(fieldOf(post, "level"), "1");
    }
}

} // namespace
} // namespace zt
