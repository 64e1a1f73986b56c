#pragma once

// How well the automatic player plays: a table of plain numbers per skill, for balancing with
// players who play like people. The perfect player is the automatic play the game always had:
// it chooses the best path at once and traces it at the tracer's own pace. The others take time
// to look at the board, trace at a finger's pace, now and then miss the best path or stop a
// path early, and buy two more moves when a level is nearly done.
//
// The tables and the reasons for their values are in SkillModel.cpp. The draws (DrawChoiceSeconds
// and friends) take the automatic player's own random source, seeded from the game's seed, so
// one seed and one skill give the same game every time.

#include "board/Enumerations.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zt {

class Random;

// When the automatic player buys an item (moves modes only; time mode has no items).
enum class ItemRule : std::int32_t {
    Never = 0,
    // Two more moves, with one move left, when the goals still missing are within reach and
    // the coins cover the price with the reserve left over.
    MovesWhenGoalNear = 1,
};

struct SkillModel {
    std::string_view name;

    // Seconds from the board at rest to the finger going down: log-normal, with its median and
    // its spread (the standard deviation of the logarithm), held within [min, max]. A median of
    // 0 chooses at once, without a draw.
    double choiceMedianSeconds = 0;
    double choiceSpread = 0;
    double choiceMinSeconds = 0;
    double choiceMaxSeconds = 0;
    // Added to the median per cell of the best path beyond three: a board with long paths on it
    // takes longer to read.
    double choiceSecondsPerCell = 0;
    // Added to the first choice of a level (and of the game): the new goals are read first.
    double levelUpReadingSeconds = 0;
    // The choice time against the clock of time mode, as a share of the above: people hurry.
    double timeModeHurry = 1.0;

    // The finger's pace, cells a second, log-normal around this median with tracingSpread. 0
    // keeps the tracer's own pace (about 20 a second) without a draw.
    double cellsPerSecond = 0;
    double tracingSpread = 0;

    // The chance of taking the best, second, third and fourth candidate as the moment's choice
    // rule ranks them (a list with fewer candidates shares the missing chances out in
    // proportion). {1, 0, 0, 0} is the perfect choice.
    std::array<double, 4> rankChances{1.0, 0.0, 0.0, 0.0};
    // The chance of lifting the finger early: the path ends at a cell drawn from its third to
    // its second-to-last.
    double shorterPathChance = 0;
    // The chance of a clearly worse move: the lowest-ranked candidate, cut to its first three
    // cells (a hurried tap on the nearest three of a colour).
    double worsePathChance = 0;

    ItemRule items = ItemRule::Never;
    // With MovesWhenGoalNear: the moves are bought when the points still missing are at most
    // this share of the level's goals...
    double itemGoalNearShare = 0;
    // ...and the player keeps at least this many coins afterwards.
    std::int32_t itemCoinsReserve = 0;

    // Whether this is the perfect player's table (no draws, no delays).
    bool IsPerfect() const;
};

// The built-in tables, in Skill order.
std::span<const SkillModel> SkillTables();
const SkillModel& SkillTable(Skill skill);
// A stored skill id (SceneParameter); anything else reads as Perfect.
const SkillModel& SkillTableOfId(std::int32_t id);

std::string_view SkillName(Skill skill);
std::optional<Skill> SkillFromName(std::string_view name);
// "novice, casual, expert or perfect"
std::string SkillNames();

// The table as C++ initialiser text, as SkillModel.cpp writes it (the calibration prints fitted
// tables in this form, ready to paste).
std::string FormatSkillTable(const SkillModel& skill);

// The draws. Each takes what it needs from random and nothing for the perfect table.
// bestPathCells: the longest of the board's best paths; newLevel: the first choice of a level;
// timeMode: the clock runs.
double DrawChoiceSeconds(const SkillModel& skill, Random& random, std::size_t bestPathCells,
                         bool newLevel, bool timeMode);
double DrawCellsPerSecond(const SkillModel& skill, Random& random);
// A uniform number in (0, 1), and a standard normal one, from the game's kind of random source.
double DrawUnit(Random& random);
double DrawNormal(Random& random);

} // namespace zt
