// Where the games server's address comes from, and what a run installs with and without one.

#include "app/OnlineSession.h"

#include "platform/DataFolder.h"
#include "services/GamesService.h"
#include "services/OnlineGames.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

namespace zt::app {
namespace {

TEST(OnlineSession, TheOptionWinsOverTheEnvironmentAndNeitherMeansNoServer) {
    struct Case {
        std::optional<std::string> option;
        const char* environment;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {std::nullopt, nullptr, std::nullopt},
        {std::nullopt, "", std::nullopt},
        {std::nullopt, "http://127.0.0.1:9", "http://127.0.0.1:9"},
        {"http://127.0.0.1:8", "http://127.0.0.1:9", "http://127.0.0.1:8"},
    };
    for (const Case& c : cases) {
        test::ScopedEnvironment environment;
        environment.Set("ZENTAROW_SERVER", c.environment);
        Options options;
        options.server = c.option;
        EXPECT_EQ(ServerAddress(options), c.expected) << (c.environment ? c.environment : "-");
    }
}

TEST(OnlineSession, OnlyARunWithAServerInstallsTheOnlineServiceAndItsEndUninstallsIt) {
    test::TemporaryDataFolder folder;
    platform::SetDataFolder(folder.Path());
    test::ScopedEnvironment environment;
    environment.Set("ZENTAROW_SERVER", nullptr);
    IGamesService* before = &GamesService();

    Options none;
    EXPECT_EQ(OnlineSession::Begin(none), nullptr);
    EXPECT_EQ(OnlineGames(), nullptr);
    EXPECT_EQ(&GamesService(), before);

    Options replay;
    replay.server = "http://127.0.0.1:9";
    replay.replay = "some.replay";
    EXPECT_EQ(OnlineSession::Begin(replay), nullptr);

    Options online;
    online.server = "http://127.0.0.1:9";
    {
        const std::unique_ptr<OnlineSession> session = OnlineSession::Begin(online);
        ASSERT_NE(session, nullptr);
        ASSERT_NE(OnlineGames(), nullptr);
        EXPECT_EQ(&GamesService(), dynamic_cast<IGamesService*>(OnlineGames()));
    }
    EXPECT_EQ(OnlineGames(), nullptr);
    EXPECT_EQ(&GamesService(), before);
}

} // namespace
} // namespace zt::app
