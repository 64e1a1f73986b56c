// The two ends of the play log over a real connection on the loopback address: the game's own
// HTTP client posts the uploader's records (as libcurl sends a form) to the server's HTTP layer
// and routes, and the rows arrive as the game sent them.

#include "PlayLogTestContext.h"
#include "platform/HttpClient.h"
#include "server/http/HttpServer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace zt::server {
namespace {

using namespace std::chrono_literals;
using test::PlayLogTestContext;

// Waits, a bounded while, for the client to finish the request.
bool finished(const platform::HttpRequest& request) {
    for (int wait = 0; wait < 500 && !request.IsDone(); ++wait) {
        std::this_thread::sleep_for(10ms);
    }
    return request.IsDone();
}

TEST(PlayLogOverHttp, TheGamesClientPostsRecordsTheServerStores) {
    PlayLogTestContext test;
    Router router;
    AddPlayLogRoutes(router, test.Context());
    HttpServerOptions options;
    options.workerThreads = 1; // the context has one worker's store
    options.networkThreads = 1;
    options.raiseOpenFilesLimit = false;
    HttpServer server(options, std::move(router));
    ASSERT_TRUE(server.Start());
    const std::string base =
        "http://127.0.0.1:" + std::to_string(server.Port()) + "/apps/zentarow3/";

    const platform::FormFields moves = {
        {"device_id", "9e107d9d372bb6826bd81d3542a419d6"},
        {"start_time", "1767225000"},
        {"level", "3"},
        {"score", "420"},
        {"rest_of_moves", "-1"},
        {"level_moves", "12"},
        {"play_time", "75"},
        {"combo_count", "0"},
        {"path_points", "30"},
        {"version_level_data", "1"},
        {"play_type", "1"},
        {"play_mode", "0"},
        {"red", "75"},
        {"red_goal", "4"},
        {"blue", "-Infinity"},
        {"blue_goal", "0"},
        {"green", "NaN"},
        {"green_goal", "0"},
        {"yellow", "1.234568e+09"},
        {"yellow_goal", "1"},
    };
    auto posted = platform::StartHttpPostForm(base + "qarth_playmovestbl.php", moves);
    ASSERT_TRUE(finished(*posted));
    EXPECT_EQ(posted->Error(), "");
    EXPECT_EQ(posted->Status(), 200);
    EXPECT_EQ(posted->Text(), "OK");

    // The same fields at the per-level script are refused and leave nothing.
    auto refused = platform::StartHttpPostForm(base + "qarth_playleveltbl.php", moves);
    ASSERT_TRUE(finished(*refused));
    EXPECT_EQ(refused->Status(), 400);

    server.Stop();
    const std::vector<PlayLogRow> rows = test.Rows(PlayLogTable::PlayMoves);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].fields, moves);
    EXPECT_TRUE(test.Rows(PlayLogTable::PlayLevel).empty());
}

} // namespace
} // namespace zt::server
