#pragma once

// Which of the best paths the automatic tracer shows, for automatic play and for the hint.
//
// The best-path search leaves one candidate per element type (4 on the easy type, 8 on the
// hard type). Scoring alone is not what a good move is: near the end of a level's moves the
// path that closes most of the goals still open matters more than the biggest score, and on the
// hard type a path of cubes should not burn more cubes than its colour's goal still needs. These
// functions weigh the candidates against the level's progress and hand back the cells to draw.
//
// Pure rules over the board records and the level progress: nothing here touches a view, so the
// whole choice runs in a test without a scene.

#include "board/ElementData.h"
#include "board/Enumerations.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zt {
class LevelController;
class MatrixData;
} // namespace zt

namespace zt::pathchoice {

// What a goal entry means when its colour has nothing left to pay for: "no rest at all".
inline constexpr std::int32_t NoRestOfTotalPoints = 9999;

// One candidate colour.
struct DecisionListForBestPath {
    std::int32_t ElementType = 0;  // the element type of the path's first cell
    std::int32_t TotalPoints = 0;  // the best path's TotalPoints (10 x its score)
    std::int32_t RestOfPoints = 0; // the colour's missing points minus TotalPoints
    std::int32_t RestOfTotalPoints = NoRestOfTotalPoints; // all missing points after this path
    std::int32_t Priority = 0;                            // the best path's cube value
    std::int32_t ElementCount = 0;                        // cells in the path

    friend bool operator==(const DecisionListForBestPath&,
                           const DecisionListForBestPath&) = default;
};

enum class SortBy : std::int32_t {
    TotalPoints = 0,
    Priority = 1,
    ElementCount = 2,
    RestOfPoints = 3,
    RestOfTotalPoints = 4,
};

// The level's state the choice weighs.
struct LevelProgress {
    // Points still missing to each colour's goal, indexed by ColorInfo::ColorType.
    std::array<std::int32_t, 4> MissingPoints{};
    // Moves left over the level's moves. Time mode has no moves: 0 or NaN, and both read as
    // "not above" every threshold.
    float MovesProgressRate = 0.0f;
};

// The level progress read from the game's progression.
LevelProgress ReadLevelProgress(const LevelController& levelControl);

// One entry per best path that scores (TotalPoints above 0), in element-type order.
std::vector<DecisionListForBestPath> BuildDecisionList(std::span<const ElementsPathList> bestPath,
                                                       const LevelProgress& progress);

// The sort the moment calls for: on the easy type the score while more than a tenth of the
// moves is left, on the hard type the cube value while more than half is left; after that the
// goals still open.
SortBy ChooseSortBy(PlayType playType, float movesProgressRate);

// Sorts decisionList by sortType and answers the chosen best-path index (element type - 1) of
// the first entry that scores; -1 when none does, 0 for an empty list. Entries equal under a
// key keep their order, so the choice is the same every time for the same board.
int GetElementTypeWhenDecisionListSorted(std::vector<DecisionListForBestPath>& decisionList,
                                         SortBy sortType);

// Shortens a path of cubes whose colour misses `missing` points so that it spends no more cubes
// than the goal needs: from whichever end reaches the missing points with the smaller sum of
// cube numbers, keeping at least three cells. A path of three is never cut.
std::vector<PathElement> TrimCubePath(std::span<const PathElement> path, std::int32_t missing);

struct ChosenPath {
    int BestPathIndex = -1;         // element type - 1
    std::vector<PathElement> Cells; // in trace order, trimmed where the rule says
};

// The cells to trace for the best path of index k (element type - 1): cube paths trimmed to
// the goal they pay for, as TrimCubePath says.
ChosenPath PathOfCandidate(std::span<const ElementsPathList> bestPath, int k,
                           const LevelProgress& progress);

// The whole choice. nullopt when the type is neither easy nor hard or no best path scores.
std::optional<ChosenPath> ChoosePath(std::span<const ElementsPathList> bestPath, PlayType playType,
                                     const LevelProgress& progress);
// The same over the board's last best-path search and the game's progression.
std::optional<ChosenPath> ChoosePath(const MatrixData& matrix, const LevelController& levelControl,
                                     PlayType playType);

} // namespace zt::pathchoice
