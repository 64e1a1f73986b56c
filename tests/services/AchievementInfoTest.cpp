// What earns each achievement: the combo of a path by the kind of its last piece, the level
// thresholds of each way of playing, and the identifiers the service knows them by.

#include "services/AchievementInfo.h"

#include "board/Vocabulary.h"
#include "persistence/ConfigDataController.h"
#include "support/TemporaryDataFolder.h"

#include <gtest/gtest.h>
#include <numeric>
#include <set>

namespace zt {
namespace {

// Piece values passed to MarkComboAchievement as the last piece of a path. Which colour is used
// should not matter to the result: the cases below mix red and green of both kinds and still
// expect the index to depend on kind and combo alone.
constexpr std::int32_t kDot = ToInt(ElementType::DotRed);
constexpr std::int32_t kCube = ToInt(ElementType::CubeGreen);

// The indices of the settings record that are earned (0).
std::vector<std::int32_t> earned(const ConfigDataController& config) {
    // Collected in ascending index order, so a result can be compared directly with a list such as
    // range(9, 12). An entry that has already been reported holds Sent and is left out.
    std::vector<std::int32_t> out;
    for (std::size_t i = 0; i < config.Data.Achieve.size(); ++i) {
        if (config.Data.Achieve[i] == ToInt(AchievementInfo::Status::Clear)) {
            out.push_back(static_cast<std::int32_t>(i));
        }
    }
    return out;
}

// Both ends are included: range(23, 27) makes five slots and fills them with 23, 24, 25, 26, 27.
// The last index must not lie more than one below the first, or the size computed here wraps to a
// huge number.
std::vector<std::int32_t> range(std::int32_t first, std::int32_t last) {
    std::vector<std::int32_t> out(static_cast<std::size_t>(last - first + 1));
    std::iota(out.begin(), out.end(), first);
    return out;
}

// Each test gets its own folder and settings record, so marks set in one test cannot reach
// another. The folder is declared first because the record is built from its path, and members are
// constructed in declaration order.
class Achievements : public ::testing::Test {
protected:
    test::TemporaryDataFolder folder;
    ConfigDataController config{folder.Path(), "0123456789abcdef"};
};

TEST_F(Achievements, APathEarnsByItsComboAndTheKindOfItsLastPiece) {
    struct Case {
        std::int32_t combo;
        std::int32_t lastPiece;
        std::vector<std::int32_t> marked;
    };
    // A dot path with combo n earns index n - 1, for n from 1 to 6, so combo 6 gives 5. A cube
    // path earns 5 + n, for n from 1 to 3, so combo 3 gives 8. A combo outside its series, zero
    // and negative ones included, marks nothing.
    const Case cases[] = {
        {1, kDot, {0}},  {6, ToInt(ElementType::DotGreen), {5}}, {7, kDot, {}}, // beyond the series
        {0, kDot, {}},   {1, ToInt(ElementType::CubeRed), {6}},  {3, kCube, {8}},
        {4, kCube, {}},                                      // a cube has only three
        {-1, kCube, {}}, {2, ToInt(ElementType::None), {1}}, // anything that is no cube counts as a
                                                             // dot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "combo " << c.combo << " on " << c.lastPiece);
        // Marks stay in the record until cleared, so without this a row that expects nothing, such
        // as combo 7, would still see the marks of the row before it.
        config.Data.ClearData();
        MarkComboAchievement(config, c.combo, c.lastPiece);
        EXPECT_EQ(earned(config), c.marked);
    }
}

TEST_F(Achievements, ALevelUpMarksEveryStepOfItsSeriesThatTheLevelMeets) {
    struct Case {
        PlayTypeMode mode;
        std::int32_t level;
        std::vector<std::int32_t> marked;
    };
    // The series start at 9 for easy moves, 16 for hard moves and 23 for time. A level marks its
    // whole series up to the last threshold it passes, not just the newest step. A threshold must
    // be exceeded: level 1 earns nothing and level 2 the first step, level 50 ends at index 14 and
    // level 51 reaches 15. Without a mode even level 100 marks nothing.
    const Case cases[] = {
        {PlayTypeMode::Time, 16, range(23, 27)},
        {PlayTypeMode::MovesEasy, 16, range(9, 12)},
        {PlayTypeMode::MovesHard, 16, range(16, 20)},
        {PlayTypeMode::MovesEasy, 1, {}},
        {PlayTypeMode::MovesEasy, 2, {9}},
        {PlayTypeMode::MovesEasy, 10, range(9, 11)}, // the fourth step needs more than 10
        {PlayTypeMode::MovesEasy, 51, range(9, 15)},
        {PlayTypeMode::MovesEasy, 50, range(9, 14)},
        {PlayTypeMode::MovesHard, 31, range(16, 22)},
        {PlayTypeMode::Time, 30, range(23, 28)},
        {PlayTypeMode::None, 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << ToInt(c.mode) << ", level " << c.level);
        config.Data.ClearData();
        MarkLevelAchievements(config, c.mode, c.level);
        EXPECT_EQ(earned(config), c.marked);
    }
}

TEST_F(Achievements, AnAchievementEarnedAgainAfterItsReportIsToBeReportedAgain) {
    // Level 4 marks the first time step, index 23. CheckSendAchievement answers true for it and
    // turns it to Sent. The later level 2 still exceeds the first threshold, and marking
    // overwrites Sent with Clear without regard to the earlier report.
    MarkLevelAchievements(config, PlayTypeMode::Time, 4);
    ASSERT_TRUE(config.CheckSendAchievement(23));
    EXPECT_EQ(config.Data.Achieve[23], ToInt(AchievementInfo::Status::Sent));
    MarkLevelAchievements(config, PlayTypeMode::Time, 2);
    EXPECT_EQ(config.Data.Achieve[23], ToInt(AchievementInfo::Status::Clear));
}

TEST(AchievementIds, EachOfTheThirtyHasItsOwnNameAndAnyOtherIndexIsNone) {
    EXPECT_EQ(AchievementInfo::GetId(0), "combo_1");
    EXPECT_EQ(AchievementInfo::GetId(8), "cube_combo_3");
    EXPECT_EQ(AchievementInfo::GetId(9), "level_moves_normal_mode_1");
    EXPECT_EQ(AchievementInfo::GetId(22), "level_moves_hard_mode_100");
    EXPECT_EQ(AchievementInfo::GetId(29), "level_time_mode_100");
    EXPECT_EQ(AchievementInfo::GetId(30), "none");
    EXPECT_EQ(AchievementInfo::GetId(-1), "none");
    // A set keeps one copy of equal names, so two indices sharing an identifier would bring the
    // size below 30.
    std::set<std::string> ids;
    for (std::int32_t i = 0; i < AchievementInfo::Count; ++i) {
        ids.insert(AchievementInfo::GetId(i));
    }
    EXPECT_EQ(ids.size(), 30u);
}

TEST(LeaderboardIds, TwoBoardsForEachWayOfPlayingAndNoneWithout) {
    // Three modes with two boards each make six identifiers. A score board and a level board that
    // shared one, or two modes that did, would shrink the set.
    std::set<std::string> ids;
    for (const PlayTypeMode mode :
         {PlayTypeMode::MovesEasy, PlayTypeMode::MovesHard, PlayTypeMode::Time}) {
        ids.insert(LeaderboardScoreId(mode));
        ids.insert(LeaderboardLevelId(mode));
    }
    EXPECT_EQ(ids.size(), 6u);
    EXPECT_FALSE(ids.contains(""));
    EXPECT_EQ(LeaderboardScoreId(PlayTypeMode::None), "");
    EXPECT_EQ(LeaderboardLevelId(PlayTypeMode::None), "");
}

} // namespace
} // namespace zt
