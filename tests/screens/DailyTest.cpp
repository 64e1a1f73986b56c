// The daily challenge in the game: the menu's entry and its countdown, the day's game on the
// day's seed (the same first board on every device), the game over's ranked or practice line
// with its report, and the share line in the player's language.

#include "engine/render/Button.h"
#include "persistence/SaveFileKey.h"
#include "platform/DataFolder.h"
#include "platform/SystemTime.h"
#include "play/GameController.h"
#include "play/PlayerData.h"
#include "screens/GameOverStage.h"
#include "screens/MenuStage.h"
#include "screens/ScriptedTutorialPlayer.h"
#include "screens/UIMenuController.h"
#include "services/DailyChallenge.h"
#include "services/Lang.h"
#include "services/ShareController.h"
#include "services/UiServices.h"
#include "support/FakeOnlineGames.h"

#include <array>
#include <vector>

namespace zt::test {
namespace {

// 2026-01-01, a day whose way of playing is moves-easy; 05:00 UTC, 19 hours before its end.
constexpr std::int64_t kDay = 20454;
constexpr std::int64_t kMorning = kDay * 86400 + 5 * 3600;
constexpr std::uint64_t kSeed = 4'503'599'627'370'449;

struct FixedClock {
    explicit FixedClock(std::int64_t at) {
        platform::SystemTime::SetClock([at] { return at; });
    }
    ~FixedClock() { platform::SystemTime::SetClock({}); }
};

void storeDaily(std::int64_t day, std::uint64_t seed, bool finished = false) {
    DailyRecord record;
    record.days.push_back(DailyDay{day, {seed, seed + 1, seed + 2}});
    if (finished) {
        MarkDailyFinished(record, day);
    }
    ASSERT_TRUE(SaveDailyRecord(record, platform::DataFolder(), std::string(SaveFileKey())));
}

std::vector<std::array<std::int32_t, 2>> boardOf(PlayerData& player) {
    std::vector<std::array<std::int32_t, 2>> cells;
    for (const auto& row : player.Matrix().Element) {
        for (const ElementData& cell : row) {
            cells.push_back({cell.ElementType, cell.Points});
        }
    }
    return cells;
}

engine::SceneObject* dailyEntry(MenuStage& stage) {
    UIMenuController* menu = stage.Find<UIMenuController>();
    return menu != nullptr ? menu->Object().FindChild("MenuDaily") : nullptr;
}

// A device that has played its first game, with the day's seed fetched: the first board of the
// game the Daily entry starts.
std::vector<std::array<std::int32_t, 2>> firstDailyBoard(std::uint64_t seed) {
    MenuStage stage;
    PlayTheFirstGame(stage);
    storeDaily(kDay, seed);
    stage.Start(MenuSceneName);
    stage.Step(2);
    engine::SceneObject* entry = dailyEntry(stage);
    if (entry == nullptr || !entry->ActiveSelf()) {
        ADD_FAILURE() << "no Daily entry";
        return {};
    }
    entry->GetComponent<engine::Button>()->Click();
    if (stage.StepUntilScene(GameSceneName) <= 0) {
        ADD_FAILURE() << "the daily game did not start";
        return {};
    }
    stage.Step();
    PlayerData* player = stage.Find<PlayerData>();
    if (player == nullptr) {
        ADD_FAILURE() << "no player";
        return {};
    }
    EXPECT_EQ(player->LevelControl().GetRandom().CurrentSeed(), seed);
    EXPECT_EQ(stage.Find<GameController>()->GetPlayMode(), PlayMode::MovesMode);
    EXPECT_EQ(stage.Find<GameController>()->GetPlayType(), PlayType::Easy);
    EXPECT_EQ(SceneParameter::Instance().Daily(), (DailyGame{kDay, 0, seed}));
    return boardOf(*player);
}

TEST(DailyMenu, TheEntryCountsDownAndShowsOnlyWithTheDaysSeedAfterTheFirstPlay) {
    FixedClock clock(kMorning);
    MenuStage stage;
    storeDaily(kDay, kSeed);
    stage.Start(MenuSceneName);
    stage.Step(2);
    ASSERT_NE(dailyEntry(stage), nullptr);
    EXPECT_FALSE(dailyEntry(stage)->ActiveSelf()) << "the first play comes first";

    PlayTheFirstGame(stage);
    ASSERT_NE(dailyEntry(stage), nullptr);
    EXPECT_TRUE(dailyEntry(stage)->ActiveSelf());
    EXPECT_EQ(LabelText(dailyEntry(stage)->FindChild("Label")), "Daily · 19:00:00 left");

    // Yesterday's seed alone is no game for today.
    storeDaily(kDay - 1, kSeed);
    stage.Start(MenuSceneName);
    stage.Step(2);
    EXPECT_FALSE(dailyEntry(stage)->ActiveSelf());
}

TEST(DailyMenu, TheEntryStartsTheDaysGameOnItsSeedTheSameOnEveryDevice) {
    FixedClock clock(kMorning);
    const auto first = firstDailyBoard(kSeed);
    const auto second = firstDailyBoard(kSeed);
    ASSERT_EQ(first.size(), 36u);
    EXPECT_EQ(first, second);
    EXPECT_NE(firstDailyBoard(kSeed + 7), first);
}

// The game over of a daily game: its line, the record and the report, for a first try and for
// one after it.
TEST(DailyGameOver, TheFirstTryIsRankedAndALaterOneIsPractice) {
    FixedClock clock(kMorning);
    for (const bool finishedBefore : {false, true}) {
        SCOPED_TRACE(finishedBefore);
        FakeOnlineGames online;
        GameOverStage game;
        storeDaily(kDay, kSeed, finishedBefore);
        SceneParameter::Instance().Daily(DailyGame{kDay, 0, kSeed});
        UIGameOverController* screen = game.endGame();
        ASSERT_NE(screen, nullptr);
        engine::SceneObject* line = screen->Object().FindChild("Panel/Daily");
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->ActiveSelf());
        EXPECT_EQ(LabelText(line), finishedBefore ? "Daily 2026-01-01 · practice, not ranked"
                                                  : "Daily 2026-01-01 · ranked try");
        EXPECT_EQ(SceneParameter::Instance().DailyPractice(), finishedBefore);
        EXPECT_TRUE(IsDailyFinished(
            LoadDailyRecord(platform::DataFolder(), std::string(SaveFileKey())), kDay));
        EXPECT_EQ(online.dailyGames,
                  (std::vector<DailyGameResult>{{DailyGame{kDay, 0, kSeed}, 6, 1, kMorning}}));
    }
}

TEST(DailyGameOver, AGameOfItsOwnSeedHasNoDailyLine) {
    FakeOnlineGames online;
    GameOverStage game;
    UIGameOverController* screen = game.endGame();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->Object().FindChild("Panel/Daily")->ActiveSelf());
    EXPECT_TRUE(online.dailyGames.empty());
}

TEST(DailyShare, TheShareLineNamesTheDayAndTheResultInThePlayersLanguage) {
    struct Case {
        Lang::LangType language;
        std::int32_t mode;
        const char* text;
    };
    using enum Lang::LangType;
    for (const Case c : {
             Case{En, 0, "Zentarow Daily 2027-01-04 · Moves (easy) · 12,340 pts · level 7"},
             Case{Ja, 2, "Zentarow デイリー 2027-01-04 · タイムアタック · 12,340 点 · レベル 7"},
             Case{Ar, 1,
                  "Zentarow التحدي اليومي 2027-01-04 · الحركات (صعب) · 12,340 نقطة · المستوى 7"},
             Case{De, 0, "Zentarow Tagesspiel 2027-01-04 · "},
         }) {
        SCOPED_TRACE(static_cast<int>(c.language));
        GameStage stage{PlayType::Easy, PlayMode::MovesMode};
        ConfigDataController::Instance().SetLangId(static_cast<std::int32_t>(c.language));
        ASSERT_TRUE(ConfigDataController::Instance().SaveData());
        stage.Open();
        const std::string text = DailyShareText(20822, c.mode, 12340, 7);
        EXPECT_EQ(text.rfind(c.text, 0), 0u) << text;
        EXPECT_EQ(text.substr(text.size() - 10), "\n#Zentarow");
    }
}

} // namespace
} // namespace zt::test
