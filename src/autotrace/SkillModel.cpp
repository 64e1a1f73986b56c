#include "autotrace/SkillModel.h"

#include "board/Random.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <numbers>
#include <sstream>

namespace zt {
namespace {

// What the numbers stand for, from watching people play boards like this one: a phone held in
// one hand, a 6 x 6 board of numbered dots, no clock in moves mode.
//
// Choice time. People do not look at a board and move; they scan for the colour they need,
// count a run of equal numbers, and hesitate. Moves of a relaxed player fall mostly between two
// and four seconds, with a long tail (a look away, a second thought), which a log-normal draw
// gives: spread 0.45 puts nine moves in ten within about half and twice the median. Beginners
// take longer and vary more; practised players see the board in a glance. A new level's goals
// are read before the first move, and a board with a long path on it takes a little longer to
// read to its end. Against the clock of time mode everyone hurries, by about a quarter.
//
// Tracing. A finger dragged carefully over a phone's board crosses three to six cells a second
// (a beginner follows each cell, a practised player swipes); the tracer's own pace, 20 a second,
// is faster than any hand.
//
// Choice. Nobody runs the search: a person sees a good path, not always the best one. The rank
// chances say how often the best, second, third or fourth candidate (by the rule of the moment:
// score while moves are plenty, goals near the end) is the one seen. A beginner often lifts the
// finger before the path ends, not seeing how far it goes, and sometimes just taps the nearest
// three of a colour.
//
// Items. Beginners do not use items; casual and practised players buy two more moves when the
// level is almost done and the last move is coming, if the coins allow and some are kept back.
constexpr SkillModel kTables[] = {
    {
        .name = "novice",
        .choiceMedianSeconds = 3.8,
        .choiceSpread = 0.55,
        .choiceMinSeconds = 1.0,
        .choiceMaxSeconds = 30.0,
        .choiceSecondsPerCell = 0.2,
        .levelUpReadingSeconds = 2.5,
        .timeModeHurry = 0.8,
        .cellsPerSecond = 3.5,
        .tracingSpread = 0.25,
        .rankChances = {0.4, 0.3, 0.2, 0.1},
        .shorterPathChance = 0.3,
        .worsePathChance = 0.06,
        .items = ItemRule::Never,
        .itemGoalNearShare = 0.0,
        .itemCoinsReserve = 0,
    },
    {
        .name = "casual",
        .choiceMedianSeconds = 2.6,
        .choiceSpread = 0.45,
        .choiceMinSeconds = 0.8,
        .choiceMaxSeconds = 20.0,
        .choiceSecondsPerCell = 0.12,
        .levelUpReadingSeconds = 1.5,
        .timeModeHurry = 0.75,
        .cellsPerSecond = 5.0,
        .tracingSpread = 0.2,
        .rankChances = {0.65, 0.2, 0.1, 0.05},
        .shorterPathChance = 0.15,
        .worsePathChance = 0.02,
        .items = ItemRule::MovesWhenGoalNear,
        .itemGoalNearShare = 0.1,
        .itemCoinsReserve = 300,
    },
    {
        .name = "expert",
        .choiceMedianSeconds = 1.3,
        .choiceSpread = 0.35,
        .choiceMinSeconds = 0.5,
        .choiceMaxSeconds = 10.0,
        .choiceSecondsPerCell = 0.06,
        .levelUpReadingSeconds = 0.8,
        .timeModeHurry = 0.75,
        .cellsPerSecond = 8.0,
        .tracingSpread = 0.15,
        .rankChances = {0.85, 0.12, 0.03, 0.0},
        .shorterPathChance = 0.04,
        .worsePathChance = 0.0,
        .items = ItemRule::MovesWhenGoalNear,
        .itemGoalNearShare = 0.2,
        .itemCoinsReserve = 0,
    },
    // The automatic play the game always had: every draw and delay is off.
    {
        .name = "perfect",
        .choiceMedianSeconds = 0.0,
        .choiceSpread = 0.0,
        .choiceMinSeconds = 0.0,
        .choiceMaxSeconds = 0.0,
        .choiceSecondsPerCell = 0.0,
        .levelUpReadingSeconds = 0.0,
        .timeModeHurry = 1.0,
        .cellsPerSecond = 0.0,
        .tracingSpread = 0.0,
        .rankChances = {1.0, 0.0, 0.0, 0.0},
        .shorterPathChance = 0.0,
        .worsePathChance = 0.0,
        .items = ItemRule::Never,
        .itemGoalNearShare = 0.0,
        .itemCoinsReserve = 0,
    },
};

constexpr Skill kSkills[] = {Skill::Novice, Skill::Casual, Skill::Expert, Skill::Perfect};

// A log-normal draw around median, held within [low, high].
double logNormal(double median, double spread, double low, double high, Random& random) {
    const double value = median * std::exp(spread * DrawNormal(random));
    return std::clamp(value, low, high);
}

std::string number(double value) {
    std::ostringstream text;
    text << std::setprecision(3) << value;
    std::string out = text.str();
    if (out.find_first_of(".e") == std::string::npos) {
        out += ".0";
    }
    return out;
}

} // namespace

bool SkillModel::IsPerfect() const {
    return choiceMedianSeconds <= 0 && cellsPerSecond <= 0 && rankChances[0] >= 1.0 &&
           shorterPathChance <= 0 && worsePathChance <= 0 && items == ItemRule::Never;
}

std::span<const SkillModel> SkillTables() {
    return kTables;
}

const SkillModel& SkillTable(Skill skill) {
    return kTables[static_cast<std::size_t>(skill)];
}

const SkillModel& SkillTableOfId(std::int32_t id) {
    if (id < 0 || static_cast<std::size_t>(id) >= std::size(kTables)) {
        return SkillTable(Skill::Perfect);
    }
    return kTables[static_cast<std::size_t>(id)];
}

std::string_view SkillName(Skill skill) {
    return SkillTable(skill).name;
}

std::optional<Skill> SkillFromName(std::string_view name) {
    for (Skill skill : kSkills) {
        if (SkillName(skill) == name) {
            return skill;
        }
    }
    return std::nullopt;
}

std::string SkillNames() {
    std::string text;
    for (std::size_t i = 0; i < std::size(kSkills); ++i) {
        if (i > 0) {
            text += i + 1 == std::size(kSkills) ? " or " : ", ";
        }
        text += SkillName(kSkills[i]);
    }
    return text;
}

std::string FormatSkillTable(const SkillModel& s) {
    std::ostringstream text;
    text << "{\n"
         << "    .name = \"" << s.name << "\",\n"
         << "    .choiceMedianSeconds = " << number(s.choiceMedianSeconds) << ",\n"
         << "    .choiceSpread = " << number(s.choiceSpread) << ",\n"
         << "    .choiceMinSeconds = " << number(s.choiceMinSeconds) << ",\n"
         << "    .choiceMaxSeconds = " << number(s.choiceMaxSeconds) << ",\n"
         << "    .choiceSecondsPerCell = " << number(s.choiceSecondsPerCell) << ",\n"
         << "    .levelUpReadingSeconds = " << number(s.levelUpReadingSeconds) << ",\n"
         << "    .timeModeHurry = " << number(s.timeModeHurry) << ",\n"
         << "    .cellsPerSecond = " << number(s.cellsPerSecond) << ",\n"
         << "    .tracingSpread = " << number(s.tracingSpread) << ",\n"
         << "    .rankChances = {" << number(s.rankChances[0]) << ", " << number(s.rankChances[1])
         << ", " << number(s.rankChances[2]) << ", " << number(s.rankChances[3]) << "},\n"
         << "    .shorterPathChance = " << number(s.shorterPathChance) << ",\n"
         << "    .worsePathChance = " << number(s.worsePathChance) << ",\n"
         << "    .items = "
         << (s.items == ItemRule::Never ? "ItemRule::Never" : "ItemRule::MovesWhenGoalNear")
         << ",\n"
         << "    .itemGoalNearShare = " << number(s.itemGoalNearShare) << ",\n"
         << "    .itemCoinsReserve = " << s.itemCoinsReserve << ",\n"
         << "},\n";
    return text.str();
}

double DrawUnit(Random& random) {
    constexpr std::uint64_t steps = std::uint64_t{1} << 53;
    return (static_cast<double>(random.Below(steps)) + 0.5) / static_cast<double>(steps);
}

// Box and Muller's transform: two uniform draws for each normal one, none kept between calls.
double DrawNormal(Random& random) {
    const double radius = std::sqrt(-2.0 * std::log(DrawUnit(random)));
    return radius * std::cos(2.0 * std::numbers::pi * DrawUnit(random));
}

double DrawChoiceSeconds(const SkillModel& skill, Random& random, std::size_t bestPathCells,
                         bool newLevel, bool timeMode) {
    if (skill.choiceMedianSeconds <= 0) {
        return 0;
    }
    const double cellsBeyondThree = bestPathCells > 3 ? static_cast<double>(bestPathCells - 3) : 0;
    const double median =
        (skill.choiceMedianSeconds + skill.choiceSecondsPerCell * cellsBeyondThree) *
        (timeMode ? skill.timeModeHurry : 1.0);
    const double reading = newLevel ? skill.levelUpReadingSeconds : 0.0;
    return logNormal(median, skill.choiceSpread, skill.choiceMinSeconds, skill.choiceMaxSeconds,
                     random) +
           reading;
}

double DrawCellsPerSecond(const SkillModel& skill, Random& random) {
    if (skill.cellsPerSecond <= 0) {
        return 0;
    }
    return logNormal(skill.cellsPerSecond, skill.tracingSpread, skill.cellsPerSecond / 3.0,
                     skill.cellsPerSecond * 3.0, random);
}

} // namespace zt
