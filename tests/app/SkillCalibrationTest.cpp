// --calibrate over a small per-move play log whose fit is worked out by hand below.

#include "app/SkillCalibration.h"

#include "app/CommandLine.h"
#include "platform/Files.h"
#include "support/TemporaryDataFolder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace zt::app {
namespace {

// The server's export of the moves table: its header and one row per move.
const std::string kHeader =
    "received_at_utc,device_id,start_time,level,score,rest_of_moves,level_moves,play_time,"
    "combo_count,path_points,version_level_data,play_type,play_mode,red,red_goal,blue,blue_goal,"
    "green,green_goal,yellow,yellow_goal\r\n";

std::string row(char device, int level, int playTime, int combos, int points, int type = 0,
                int mode = 0) {
    return "2026-01-05T10:00:00Z," + std::string(32, device) + ",1000," + std::to_string(level) +
           ",500,10,20," + std::to_string(playTime) + "," + std::to_string(combos) + "," +
           std::to_string(points) + ",1," + std::to_string(type) + "," + std::to_string(mode) +
           ",10,100,10,80,10,60,10,50\r\n";
}

// Game a: moves 3, 4 and 3 seconds apart on level 1, then a gap of 290 s (the player away) and
// a move on level 2 (after a level-up window): neither counts. Game b, out of order in the
// file: 4 and 4 s apart. Game c: one hard move. The gaps are 3, 3, 4, 4, 4 (median 4, so the
// first guess is casual: 4 - 0.9 = 3.1 s is nearer 2.6 than 3.8); the easy moves without a
// combo estimate 5 cells (10 points at level 1, whose pieces average 2; 15 at level 2) or 4
// (8 points), median 5, traced in 1 s at the casual 5 cells a second. The choices are the gaps
// less 1.9 s: 1.1, 1.1, 2.1, 2.1, 2.1: median 2.1, quartiles 1.1 and 2.1.
std::string fixture() {
    return kHeader + row('a', 1, 0, 0, 10) + row('a', 1, 3, 0, 10) + row('a', 1, 7, 1, 300) +
           row('a', 1, 10, 0, 10) + row('a', 1, 300, 0, 10) + row('a', 2, 305, 0, 15) +
           row('b', 1, 4, 0, 8) + row('b', 1, 0, 0, 8) + row('b', 1, 8, 0, 8) +
           // A quoted field reads as the text inside.
           "2026-01-05T10:00:00Z,\"" + std::string(32, 'c') +
           "\",1000,1,500,10,20,0,0,1000,1,1,0,10,100,10,80,10,60,10,50\r\n" +
           "# cut after 10 rows: choose fewer days for the rest\r\n";
}

TEST(SkillCalibration, FitsTheFixtureAsWorkedOut) {
    std::string error;
    const auto fit = FitPlayLog(fixture(), error);
    ASSERT_TRUE(fit) << error;
    EXPECT_EQ(fit->games, 3u);
    EXPECT_EQ(fit->moves, 10u);
    EXPECT_EQ(fit->intervals, 5u);
    EXPECT_NEAR(fit->choiceMedianSeconds, 2.1, 1e-9);
    EXPECT_NEAR(fit->choiceSpread, std::log(2.1 / 1.1) / (2 * 0.6745), 1e-9);
    EXPECT_EQ(fit->pathsMeasured, 8u);
    EXPECT_NEAR(fit->pathCellsMedian, 5.0, 1e-9);
    EXPECT_NEAR(fit->pathCellsP10, 4.0, 1e-9);
    EXPECT_NEAR(fit->comboRate, 0.1, 1e-9);
    // 2.1 s is nearer casual's 2.6 than expert's 1.3.
    EXPECT_EQ(fit->closest, Skill::Casual);
    EXPECT_EQ(fit->fitted.name, "fitted");
    EXPECT_EQ(fit->fitted.cellsPerSecond, SkillTable(Skill::Casual).cellsPerSecond);

    const std::string text = FormatPlayLogFit(*fit);
    for (const char* part : {"// Closest built-in skill: casual", "    .name = \"fitted\",\n",
                             "    .choiceMedianSeconds = 2.1,\n", "    .choiceSpread = 0.479,\n",
                             "Combo rate: 10.0 %"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
    }
}

TEST(SkillCalibration, RefusesWhatItCannotFit) {
    const struct {
        std::string csv;
        std::string says;
    } cases[] = {
        {"received_at_utc,device_id,start_time,level,score\r\n", "no column 'play_time'"},
        {kHeader + row('a', 1, 0, 0, 10) + row('b', 1, 4, 0, 10), "no two moves of one game"},
        {kHeader + row('a', 1, 0, 0, 10) + row('a', 2, 4, 0, 10), "no two moves of one game"},
        {"", "no column 'device_id'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(FitPlayLog(c.csv, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(SkillCalibration, TheCommandPrintsTheTableOrSaysWhy) {
    test::TemporaryDataFolder folder;
    const std::string file = folder.File("moves.csv");
    ASSERT_TRUE(platform::WriteFileAtomic(file, fixture()));
    Options options;
    options.calibrate = file;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunCalibration(options, out, err), 0) << err.str();
    EXPECT_NE(out.str().find(".name = \"fitted\""), std::string::npos);

    options.calibrate = folder.File("missing.csv");
    std::ostringstream none;
    EXPECT_EQ(RunCalibration(options, out, none), 1);
    EXPECT_NE(none.str().find("cannot read"), std::string::npos) << none.str();
}

} // namespace
} // namespace zt::app
