// The skill tables of automatic play and their draws: what each table's numbers do to the
// choice time, the pace and the path chosen, without a scene.

#include "autotrace/SkillModel.h"

#include "autotrace/SkilledPathChoice.h"
#include "board/Random.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <vector>

namespace zt {
namespace {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::vector<double> choiceTimes(Skill skill, int count, bool newLevel, bool timeMode) {
    Random random(7);
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        times.push_back(DrawChoiceSeconds(SkillTable(skill), random, 3, newLevel, timeMode));
    }
    return times;
}

TEST(SkillModel, EveryTableIsNamedAndItsRankChancesAreWhole) {
    ASSERT_EQ(SkillTables().size(), 4u);
    for (const SkillModel& table : SkillTables()) {
        SCOPED_TRACE(std::string(table.name));
        const auto skill = SkillFromName(table.name);
        ASSERT_TRUE(skill);
        EXPECT_EQ(&SkillTable(*skill), &table);
        EXPECT_EQ(&SkillTableOfId(ToInt(*skill)), &table);
        EXPECT_NEAR(std::accumulate(table.rankChances.begin(), table.rankChances.end(), 0.0), 1.0,
                    1e-9);
        EXPECT_EQ(table.IsPerfect(), *skill == Skill::Perfect);
    }
    EXPECT_FALSE(SkillFromName("Casual"));
    EXPECT_FALSE(SkillFromName(""));
    EXPECT_EQ(&SkillTableOfId(-1), &SkillTable(Skill::Perfect));
    EXPECT_EQ(&SkillTableOfId(4), &SkillTable(Skill::Perfect));
    EXPECT_EQ(SkillNames(), "novice, casual, expert or perfect");
}

// The perfect table draws nothing: the random source is where it was.
TEST(SkillModel, ThePerfectTableNeitherWaitsNorDraws) {
    Random random(3);
    const SkillModel& perfect = SkillTable(Skill::Perfect);
    EXPECT_EQ(DrawChoiceSeconds(perfect, random, 12, true, true), 0.0);
    EXPECT_EQ(DrawCellsPerSecond(perfect, random), 0.0);
    Random fresh(3);
    EXPECT_EQ(random.Below(1000000), fresh.Below(1000000));
}

TEST(SkillModel, ChoiceTimesFollowTheTable) {
    constexpr int draws = 4001;
    std::map<Skill, double> medians;
    for (Skill skill : {Skill::Novice, Skill::Casual, Skill::Expert}) {
        SCOPED_TRACE(std::string(SkillName(skill)));
        const SkillModel& table = SkillTable(skill);
        const std::vector<double> times = choiceTimes(skill, draws, false, false);
        medians[skill] = median(times);
        // The sample median of a log-normal draw is close to its median.
        EXPECT_NEAR(medians[skill], table.choiceMedianSeconds, 0.06 * table.choiceMedianSeconds);
        for (double t : times) {
            EXPECT_GE(t, table.choiceMinSeconds);
            EXPECT_LE(t, table.choiceMaxSeconds);
        }
        // The same draws, each with the new level's reading time on top, and hurried by the
        // clock of time mode.
        const std::vector<double> reading = choiceTimes(skill, 50, true, false);
        const std::vector<double> plain = choiceTimes(skill, 50, false, false);
        for (std::size_t i = 0; i < plain.size(); ++i) {
            EXPECT_NEAR(reading[i] - plain[i], table.levelUpReadingSeconds, 1e-9);
        }
        EXPECT_NEAR(median(choiceTimes(skill, draws, false, true)),
                    table.choiceMedianSeconds * table.timeModeHurry,
                    0.06 * table.choiceMedianSeconds);
    }
    EXPECT_GT(medians[Skill::Novice], medians[Skill::Casual]);
    EXPECT_GT(medians[Skill::Casual], medians[Skill::Expert]);
}

TEST(SkillModel, ALongPathOnTheBoardTakesLongerToRead) {
    const SkillModel& casual = SkillTable(Skill::Casual);
    Random shortBoard(5);
    Random longBoard(5);
    const double three = DrawChoiceSeconds(casual, shortBoard, 3, false, false);
    const double thirteen = DrawChoiceSeconds(casual, longBoard, 13, false, false);
    EXPECT_NEAR(thirteen / three,
                (casual.choiceMedianSeconds + 10 * casual.choiceSecondsPerCell) /
                    casual.choiceMedianSeconds,
                1e-9);
}

TEST(SkillModel, ThePaceIsDrawnAroundTheTablesCellsPerSecond) {
    for (Skill skill : {Skill::Novice, Skill::Casual, Skill::Expert}) {
        SCOPED_TRACE(std::string(SkillName(skill)));
        Random random(11);
        std::vector<double> paces;
        for (int i = 0; i < 2001; ++i) {
            paces.push_back(DrawCellsPerSecond(SkillTable(skill), random));
        }
        EXPECT_NEAR(median(paces), SkillTable(skill).cellsPerSecond,
                    0.05 * SkillTable(skill).cellsPerSecond);
    }
}

TEST(SkillModel, TheFormattedTableReadsAsTheSource) {
    const std::string text = FormatSkillTable(SkillTable(Skill::Casual));
    for (const char* line :
         {"    .name = \"casual\",\n", "    .choiceMedianSeconds = 2.6,\n",
          "    .rankChances = {0.65, 0.2, 0.1, 0.05},\n",
          "    .items = ItemRule::MovesWhenGoalNear,\n", "    .itemCoinsReserve = 300,\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    }
}

} // namespace

namespace pathchoice {
namespace {

// Four dot paths of 6 cells, ranked red > blue > yellow > green by score.
std::vector<ElementsPathList> rankedBoard() {
    std::vector<ElementsPathList> best(4);
    const std::int32_t totals[] = {400, 300, 200, 100};
    for (int type = 0; type < 4; ++type) {
        for (int i = 0; i < 6; ++i) {
            best[static_cast<std::size_t>(type)].PathList.push_back({1, i + 1, type + 1, 1});
        }
        best[static_cast<std::size_t>(type)].TotalPoints = totals[type];
    }
    return best;
}

const LevelProgress kEarly{{1000, 1000, 1000, 1000}, 0.9f};

TEST(SkilledPathChoice, PerfectChoosesAsThePerfectChoiceDoes) {
    const auto best = rankedBoard();
    Random random(1);
    const auto skilled =
        ChooseSkilledPath(best, PlayType::Easy, kEarly, SkillTable(Skill::Perfect), random);
    const auto perfect = ChoosePath(best, PlayType::Easy, kEarly);
    ASSERT_TRUE(skilled && perfect);
    EXPECT_EQ(skilled->BestPathIndex, perfect->BestPathIndex);
    EXPECT_EQ(skilled->Cells.size(), perfect->Cells.size());
}

// Over many moves the ranks come up as often as the table says, a short path now and then and
// never one under three cells; the same seed gives the same moves.
TEST(SkilledPathChoice, TheRanksAndLengthsFollowTheTable) {
    const auto best = rankedBoard();
    const SkillModel& casual = SkillTable(Skill::Casual);
    constexpr int moves = 8000;
    Random random(21);
    Random again(21);
    std::array<int, 4> ranks{};
    int shortened = 0;
    for (int i = 0; i < moves; ++i) {
        const auto chosen = ChooseSkilledPath(best, PlayType::Easy, kEarly, casual, random);
        const auto repeat = ChooseSkilledPath(best, PlayType::Easy, kEarly, casual, again);
        ASSERT_TRUE(chosen && repeat);
        ASSERT_EQ(chosen->BestPathIndex, repeat->BestPathIndex);
        ASSERT_EQ(chosen->Cells.size(), repeat->Cells.size());
        ASSERT_GE(chosen->Cells.size(), 3u);
        ++ranks[static_cast<std::size_t>(chosen->BestPathIndex)];
        shortened += chosen->Cells.size() < 6 ? 1 : 0;
    }
    // The worse move is the last rank cut to three cells, on top of the ranks' own chances.
    const double worse = casual.worsePathChance;
    for (std::size_t rank = 0; rank < 4; ++rank) {
        const double expected = (1 - worse) * casual.rankChances[rank] + (rank == 3 ? worse : 0.0);
        EXPECT_NEAR(ranks[rank] / double(moves), expected, 0.02) << "rank " << rank;
    }
    EXPECT_NEAR(shortened / double(moves), worse + (1 - worse) * casual.shorterPathChance, 0.02);
}

// With two candidates the chances of the missing ranks are shared out between the two.
TEST(SkilledPathChoice, AShortListSharesTheMissingChances) {
    auto best = rankedBoard();
    best[2] = {};
    best[3] = {};
    SkillModel table = SkillTable(Skill::Novice);
    table.worsePathChance = 0;
    Random random(4);
    int first = 0;
    constexpr int moves = 4000;
    for (int i = 0; i < moves; ++i) {
        const auto chosen = ChooseSkilledPath(best, PlayType::Easy, kEarly, table, random);
        ASSERT_TRUE(chosen);
        ASSERT_LE(chosen->BestPathIndex, 1);
        first += chosen->BestPathIndex == 0 ? 1 : 0;
    }
    const double share = table.rankChances[0] / (table.rankChances[0] + table.rankChances[1]);
    EXPECT_NEAR(first / double(moves), share, 0.03);
}

TEST(SkilledPathChoice, NoPathOnTheBoardGivesNoChoice) {
    const std::vector<ElementsPathList> best(4);
    Random random(2);
    EXPECT_FALSE(
        ChooseSkilledPath(best, PlayType::Easy, kEarly, SkillTable(Skill::Novice), random));
}

} // namespace
} // namespace pathchoice
} // namespace zt
