#include "ApiFixture.h"
#include "server/api/DailySeeds.h"
#include "server/api/ServerSecret.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <sys/stat.h>

namespace zt::server::test {
namespace {

using platform::Json;
using platform::ToJsonText;

// kThursdayNoon's day: 2026-01-01.
constexpr std::int64_t kToday = 20454;

class DailyTest : public ApiTest {
protected:
    // A try of the day's seed, as a verified game reaches the store.
    void DailyTry(const Player& player, const std::string& id, int mode, std::int64_t score,
                  std::int64_t day) {
        ScoreReport report{id, mode, score, 3, now - 60};
        report.dailyDay = day;
        EXPECT_TRUE(std::holds_alternative<Done>(inspector->AddScore(player.id, report)));
    }
    std::vector<std::pair<std::string, std::int64_t>> DailyTop(int mode, const std::string& day) {
        const Json answer =
            Answer(Send("GET", "/v1/boards/" + std::to_string(mode) + "/score?period=daily" +
                                   (day.empty() ? "" : "&day=" + day)));
        std::vector<std::pair<std::string, std::int64_t>> rows;
        for (const Json& row : answer["top"]) {
            rows.emplace_back(row["name"].get<std::string>(), row["value"].get<std::int64_t>());
        }
        return rows;
    }
    using Rows = std::vector<std::pair<std::string, std::int64_t>>;
};

TEST_F(DailyTest, ServesTodaysAndTomorrowsSeedsAndTheTimeLeft) {
    const Json answer = Answer(Send("GET", "/v1/daily"));
    EXPECT_EQ(answer["day"], kToday);
    EXPECT_EQ(answer["date"], "2026-01-01");
    EXPECT_EQ(answer["endsIn"], 12 * 3600);
    EXPECT_EQ(answer["next"]["day"], kToday + 1);
    EXPECT_EQ(answer["next"]["date"], "2026-01-02");
    EXPECT_EQ(answer["next"]["endsIn"], 36 * 3600);
    const auto today = DailySeeds(kTestSecret, kToday);
    const auto tomorrow = DailySeeds(kTestSecret, kToday + 1);
    EXPECT_EQ(answer["seeds"], Json(std::vector<std::uint64_t>(today.begin(), today.end())));
    EXPECT_EQ(answer["next"]["seeds"],
              Json(std::vector<std::uint64_t>(tomorrow.begin(), tomorrow.end())));
    EXPECT_FALSE(answer.contains("tried"));
    // Served seeds are issued ones, which a verifier accepts.
    for (int mode = 0; mode < 3; ++mode) {
        const auto issued = inspector->IssuedSeed(kToday + 1, mode);
        ASSERT_TRUE(std::holds_alternative<std::optional<std::int64_t>>(issued));
        EXPECT_EQ(std::get<std::optional<std::int64_t>>(issued),
                  static_cast<std::int64_t>(tomorrow[static_cast<std::size_t>(mode)]));
    }

    // Later the same day the seeds are the same; tomorrow's seeds are then today's.
    now += 11 * 3600;
    EXPECT_EQ(Answer(Send("GET", "/v1/daily"))["seeds"], answer["seeds"]);
    now += 2 * 3600;
    EXPECT_EQ(Answer(Send("GET", "/v1/daily"))["seeds"], answer["next"]["seeds"]);
}

// A seed issued before (by a server of another secret) stands: games of it stay acceptable.
TEST_F(DailyTest, ASeedIssuedBeforeStands) {
    ASSERT_TRUE(std::holds_alternative<std::int64_t>(inspector->IssueSeed(kToday, 1, 4242)));
    const Json seeds = Answer(Send("GET", "/v1/daily"))["seeds"];
    EXPECT_EQ(seeds[1], 4242);
    EXPECT_EQ(seeds[0], DailySeed(kTestSecret, kToday, 0));
}

TEST_F(DailyTest, SeedsDifferPerDayWayOfPlayingAndSecret) {
    std::set<std::uint64_t> seen;
    for (std::int64_t day = kToday - 50; day < kToday + 50; ++day) {
        for (std::uint64_t seed : DailySeeds(kTestSecret, day)) {
            EXPECT_LE(seed, kDailySeedMask);
            seen.insert(seed);
        }
    }
    EXPECT_EQ(seen.size(), 300u);
    EXPECT_EQ(DailySeed(kTestSecret, kToday, 1), DailySeed(kTestSecret, kToday, 1));
    EXPECT_NE(DailySeed(kTestSecret, kToday, 1), DailySeed("another secret", kToday, 1));
    EXPECT_TRUE(IsDailySeed(kTestSecret, kToday, 2, DailySeed(kTestSecret, kToday, 2)));
    EXPECT_FALSE(IsDailySeed(kTestSecret, kToday, 1, DailySeed(kTestSecret, kToday, 2)));
    EXPECT_FALSE(IsDailySeed(kTestSecret, kToday, 3, DailySeed(kTestSecret, kToday, 2)));
}

TEST_F(DailyTest, TheDaysBoardRanksEachAccountsFirstTry) {
    const Player mika = SignUp("Mika");
    const Player kai = SignUp("Kai");
    DailyTry(mika, "a1", 0, 300, kToday);
    DailyTry(mika, "a2", 0, 900, kToday); // practice
    DailyTry(kai, "b1", 0, 400, kToday);
    DailyTry(kai, "b2", 0, 100, kToday - 1); // yesterday's, sent late
    EXPECT_EQ(DailyTop(0, ""), (Rows{{"Kai", 400}, {"Mika", 300}}));
    EXPECT_EQ(DailyTop(0, "2026-01-01"), (Rows{{"Kai", 400}, {"Mika", 300}}));
    EXPECT_EQ(DailyTop(0, std::to_string(kToday)), (Rows{{"Kai", 400}, {"Mika", 300}}));
    EXPECT_EQ(DailyTop(0, "2025-12-31"), (Rows{{"Kai", 100}}));
    EXPECT_TRUE(DailyTop(1, "").empty());

    const Json board = Answer(Send("GET", "/v1/boards/0/score?period=daily", "", mika.token));
    EXPECT_EQ(board["board"]["period"], "daily");
    EXPECT_EQ(board["board"]["day"], kToday);
    EXPECT_EQ(board["board"]["start"], kToday * kDay);
    EXPECT_EQ(board["me"]["rank"], 2);
    EXPECT_EQ(board["me"]["value"], 300);
    EXPECT_EQ(Send("GET", "/v1/boards/0/score?period=daily&day=someday").status, 400);

    EXPECT_EQ(Answer(Send("GET", "/v1/daily", "", mika.token))["tried"], Json::array({0}));
    EXPECT_EQ(Answer(Send("GET", "/v1/daily", "", SignUp("Lee").token))["tried"], Json::array());
    EXPECT_EQ(Send("GET", "/v1/daily", "", "not-a-token").status, 401);
}

// The secret is made once, private, and found again; the environment's wins when set.
TEST_F(DailyTest, TheServerSecretIsMadeOnceInTheDataFolder) {
    const std::string folderPath = folder.File("server");
    ::mkdir(folderPath.c_str(), 0700);
    const auto first = FolderSecret(folderPath);
    ASSERT_TRUE(std::holds_alternative<std::string>(first));
    EXPECT_EQ(std::get<std::string>(first).size(), 64u);
    struct stat status {};
    ASSERT_EQ(::stat((folderPath + "/server-secret").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    const auto second = FolderSecret(folderPath);
    ASSERT_TRUE(std::holds_alternative<std::string>(second));
    EXPECT_EQ(std::get<std::string>(second), std::get<std::string>(first));

    ::chmod((folderPath + "/server-secret").c_str(), 0644);
    EXPECT_TRUE(std::holds_alternative<SecretError>(FolderSecret(folderPath)));

    ::setenv("ZENTAROW_SERVER_SECRET", "short", 1);
    EXPECT_TRUE(std::holds_alternative<SecretError>(LoadServerSecret(folderPath)));
    ::setenv("ZENTAROW_SERVER_SECRET", kTestSecret, 1);
    const auto given = LoadServerSecret(folderPath);
    ::unsetenv("ZENTAROW_SERVER_SECRET");
    ASSERT_TRUE(std::holds_alternative<std::string>(given));
    EXPECT_EQ(std::get<std::string>(given), kTestSecret);
}

} // namespace
} // namespace zt::server::test
