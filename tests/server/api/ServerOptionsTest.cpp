#include "server/api/ServerOptions.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>
#include <vector>

namespace zt::server {
namespace {

ServerParseResult parse(std::vector<std::string_view> args) {
    return ParseServerOptions(args);
}

TEST(ServerOptions, ReadsEachOptionAndKeepsTheDefaultsOfTheRest) {
    const ServerParseResult none = parse({});
    ASSERT_EQ(none.error, "");
    EXPECT_EQ(none.options.listen, "127.0.0.1");
    EXPECT_EQ(none.options.port, 8370);
    EXPECT_FALSE(none.options.database || none.options.webRoot || none.options.workers);

    const ServerParseResult all = parse({"--listen",
                                         "0.0.0.0",
                                         "--port",
                                         "0",
                                         "--database",
                                         "sqlite:/tmp/x.sqlite",
                                         "--data-dir",
                                         "data",
                                         "--web-root",
                                         "build/web",
                                         "--threads",
                                         "3",
                                         "--workers",
                                         "8",
                                         "--submissions-per-account",
                                         "0",
                                         "--submissions-per-address",
                                         "600",
                                         "--name-words",
                                         "words.txt"});
    ASSERT_EQ(all.error, "");
    EXPECT_EQ(all.options.listen, "0.0.0.0");
    EXPECT_EQ(all.options.port, 0);
    EXPECT_EQ(all.options.database, "sqlite:/tmp/x.sqlite");
    EXPECT_EQ(all.options.dataDir, "data");
    EXPECT_EQ(all.options.webRoot, "build/web");
    EXPECT_EQ(all.options.threads, 3);
    EXPECT_EQ(all.options.workers, 8);
    EXPECT_EQ(all.options.submissionsPerAccount, 0);
    EXPECT_EQ(all.options.submissionsPerAddress, 600);
    EXPECT_EQ(all.options.nameWords, "words.txt");
    EXPECT_FALSE(none.options.submissionsPerAccount || none.options.nameWords);
    EXPECT_TRUE(parse({"--help"}).options.help);
}

TEST(ServerOptions, RefusesWhatItCannotUseWithTheReason) {
    struct Case {
        std::vector<std::string_view> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--port", "65536"}, "--port: expected a port from 0 to 65535, not '65536'"},
        {{"--port", "80x"}, "--port: expected a port from 0 to 65535, not '80x'"},
        {{"--port"}, "--port needs a value"},
        {{"--workers", "0"}, "--workers: expected a whole number from 1 to 256, not '0'"},
        {{"--database", ""}, "--database: expected a database location, not ''"},
        {{"--verbose"}, "unknown option '--verbose'"},
        {{"--rank-unverified", "yes"}, "--rank-unverified: expected on or off, not 'yes'"},
        {{"--submissions-per-address", "-1"},
         "--submissions-per-address: expected a whole number from 0 to 1000000, not '-1'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse(c.args).error, c.error) << c.args.front();
    }
}

TEST(ServerOptions, HelpListsEveryOptionAndTheEnvironment) {
    const std::string help = ServerUsageText();
    for (const char* name :
         {"--help", "--listen ADDR", "--port N", "--database LOCATION", "--data-dir DIR",
          "--web-root DIR", "--threads N", "--workers N", "--rank-unverified on|off",
          "--submissions-per-account N", "--submissions-per-address N", "--name-words FILE",
          "ZENTAROW_DATABASE", "ZENTAROW_RANK_UNVERIFIED", "PGPASSWORD"}) {
        EXPECT_NE(help.find(name), std::string::npos) << name;
    }
}

TEST(ServerOptions, TheDatabaseComesFromTheOptionThenTheEnvironmentThenTheDataFolder) {
    zt::test::ScopedEnvironment environment;
    environment.Set("ZENTAROW_DATABASE", nullptr);
    ServerOptions options;
    EXPECT_EQ(DatabaseLocation(options, "/srv/z"), "sqlite:/srv/z/zentarow.sqlite");
    environment.Set("ZENTAROW_DATABASE", "postgresql://z:secret@db/z");
    EXPECT_EQ(DatabaseLocation(options, "/srv/z"), "postgresql://z:secret@db/z");
    options.database = "sqlite:/tmp/a.sqlite";
    EXPECT_EQ(DatabaseLocation(options, "/srv/z"), "sqlite:/tmp/a.sqlite");

    environment.Set("XDG_DATA_HOME", "/home/u/.data");
    EXPECT_EQ(ServerDataFolder(std::nullopt), "/home/u/.data/zentarow-server");
    EXPECT_EQ(ServerDataFolder(std::string("mine")), "mine");
}

TEST(ServerOptions, RankingUnverifiedReportsComesFromTheOptionThenTheEnvironmentThenOn) {
    zt::test::ScopedEnvironment environment;
    environment.Set("ZENTAROW_RANK_UNVERIFIED", nullptr);
    std::string error;
    EXPECT_TRUE(RankUnverified(parse({}).options, error));
    EXPECT_FALSE(RankUnverified(parse({"--rank-unverified", "off"}).options, error));
    environment.Set("ZENTAROW_RANK_UNVERIFIED", "off");
    EXPECT_FALSE(RankUnverified(parse({}).options, error));
    EXPECT_TRUE(RankUnverified(parse({"--rank-unverified", "on"}).options, error));
    EXPECT_EQ(error, "");
    environment.Set("ZENTAROW_RANK_UNVERIFIED", "nope");
    RankUnverified(parse({}).options, error);
    EXPECT_EQ(error, "ZENTAROW_RANK_UNVERIFIED: expected on or off, not 'nope'");
}

TEST(ServerOptions, ALoggedLocationHidesItsPassword) {
    struct Case {
        std::string location;
        std::string shown;
    };
    const Case cases[] = {
        {"postgresql://zentarow:s3cr%40t@db.internal:5432/zentarow",
         "postgresql://zentarow:***@db.internal:5432/zentarow"},
        {"postgresql://zentarow@db/z?password=hunter2&sslmode=require",
         "postgresql://zentarow@db/z?password=***&sslmode=require"},
        {"postgresql://db/z", "postgresql://db/z"},
        {"sqlite:/srv/zentarow.sqlite", "sqlite:/srv/zentarow.sqlite"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocationForLog(c.location), c.shown);
    }
}

} // namespace
} // namespace zt::server
