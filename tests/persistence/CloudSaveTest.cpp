#include "persistence/CloudSave.h"

#include "platform/Json.h"

#include <gtest/gtest.h>
#include <string>
#include <variant>

namespace zt {
namespace {

std::string Text(const ConfigData& settings) {
    return platform::ToJsonText(ToJson(settings));
}

std::string Text(const ScoreData& scores) {
    return platform::ToJsonText(ToJson(scores));
}

CloudRecords Played(std::int64_t at) {
    CloudRecords records;
    records.playedAt = at;
    return records;
}

TEST(CloudSave, RecordsSurviveTheirOwnText) {
    CloudRecords sent = Played(1'767'225'600);
    sent.settings.Coin = 120;
    sent.settings.Achieve[4] = 0;
    sent.bestScores.Best[2] = 900;
    sent.game.emplace();
    sent.game->Score = 77;
    const auto parsed = ParseCloudRecords(Text(sent.settings), Text(sent.bestScores),
                                          platform::ToJsonText(ToJson(*sent.game)), sent.playedAt);
    ASSERT_TRUE(std::holds_alternative<CloudRecords>(parsed)) << std::get<std::string>(parsed);
    EXPECT_EQ(std::get<CloudRecords>(parsed), sent);

    const auto withoutGame = ParseCloudRecords(Text(sent.settings), Text(sent.bestScores), "", 5);
    ASSERT_TRUE(std::holds_alternative<CloudRecords>(withoutGame));
    EXPECT_FALSE(std::get<CloudRecords>(withoutGame).game.has_value());
}

TEST(CloudSave, RefusesWhatNoGameWrites) {
    const ConfigData fine;
    const ScoreData fineScores;
    ConfigData badLanguage, badTheme, badCoins, badAchievement;
    badLanguage.LangId = 12;
    badTheme.SkinId = -1;
    badCoins.Coin = -5;
    badAchievement.Achieve[10] = 2;
    ScoreData negativeBest, negativeLevel;
    negativeBest.Best[0] = -1;
    negativeLevel.Level[1] = -3;
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    const struct {
        const char* name;
        std::string settings, scores, game;
        std::int64_t playedAt;
    } cases[] = {
        {"not JSON", "{", Text(fineScores), "", 1},
        {"too deep", deep, Text(fineScores), "", 1},
        {"scores for settings", Text(fineScores), Text(fineScores), "", 1},
        {"unknown language", Text(badLanguage), Text(fineScores), "", 1},
        {"unknown theme", Text(badTheme), Text(fineScores), "", 1},
        {"negative coins", Text(badCoins), Text(fineScores), "", 1},
        {"achievement state", Text(badAchievement), Text(fineScores), "", 1},
        {"negative best", Text(fine), Text(negativeBest), "", 1},
        {"negative level", Text(fine), Text(negativeLevel), "", 1},
        {"game not a record", Text(fine), Text(fineScores), "[1,2]", 1},
        {"played before 1970", Text(fine), Text(fineScores), "", -1},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseCloudRecords(c.settings, c.scores, c.game, c.playedAt);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.name;
        EXPECT_FALSE(std::get<std::string>(parsed).empty()) << c.name;
    }
}

TEST(CloudSave, MergeKeepsTheBestOfBothAndTheRestOfTheLastPlayed) {
    CloudRecords desktop = Played(100);
    desktop.settings.Coin = 40;
    desktop.settings.Achieve[0] = 1;
    desktop.bestScores.Best[0] = 500;
    desktop.bestScores.IsSent[0] = true;
    desktop.bestScores.Level[0] = 9;
    desktop.bestScores.Best[2] = 10;
    desktop.game.emplace();

    CloudRecords browser = Played(200);
    browser.settings.Coin = 7;
    browser.settings.Achieve[5] = 0;
    browser.bestScores.Best[0] = 300;
    browser.bestScores.Level[0] = 12;
    browser.bestScores.Best[2] = 60;
    browser.bestScores.IsSent[2] = false;

    for (const CloudRecords& merged :
         {MergeCloudRecords(desktop, browser), MergeCloudRecords(browser, desktop)}) {
        EXPECT_EQ(merged.playedAt, 200);
        EXPECT_EQ(merged.settings.Coin, 7);
        EXPECT_FALSE(merged.game.has_value());
        EXPECT_EQ(merged.settings.Achieve[0], 1);
        EXPECT_EQ(merged.settings.Achieve[5], 0);
        EXPECT_EQ(merged.settings.Achieve[6], -1);
        EXPECT_EQ(merged.bestScores.Best[0], 500);
        EXPECT_TRUE(merged.bestScores.IsSent[0]);
        EXPECT_EQ(merged.bestScores.Level[0], 12);
        EXPECT_EQ(merged.bestScores.Best[2], 60);
        EXPECT_FALSE(merged.bestScores.IsSent[2]);
    }
}

TEST(CloudSave, ATieInTimeKeepsTheFirst) {
    CloudRecords first = Played(50);
    first.settings.Coin = 1;
    CloudRecords second = Played(50);
    second.settings.Coin = 2;
    EXPECT_EQ(MergeCloudRecords(first, second).settings.Coin, 1);
}

} // namespace
} // namespace zt
