// The example path a tutorial step shows: the shortest path of the kind the step asks the player
// to trace. A new player copies what is drawn, so the example is as short as the step allows
// (three dots, or six for a double combo) and, where it can, does not cross itself.

#include "board/Arithmetic.h"
#include "board/BestPathSearchWalk.h"
#include "board/Diagnostics.h"
#include "board/MatrixData.h"

#include <algorithm>
#include <bit>
#include <string>

namespace zt {
namespace {

constexpr std::int32_t TutorialStepCount = 7;

// Whether a path with `combos` combo runs, of cubes or of dots, is what step `step` of the
// tutorial of `way` asks for. The steps not listed show no example.
bool fitsTutorialStep(PlayTypeMode way, std::int32_t step, int combos, bool cubes) {
    switch (way) {
    case PlayTypeMode::MovesEasy:
        if (cubes) {
            return false;
        }
        return (step == 0 && combos == 0) || (step == 1 && combos == 1) ||
               (step == 2 && combos >= 2);
    case PlayTypeMode::MovesHard:
        return (step == 0 && !cubes) || (step == 1 && cubes);
    case PlayTypeMode::Time:
        return step == 1 && !cubes && combos >= 1;
    case PlayTypeMode::None:
        break;
    }
    return false;
}

bool asksForAPath(PlayTypeMode way, std::int32_t step) {
    for (const bool cubes : {false, true}) {
        for (const int combos : {0, 1, 2}) {
            if (fitsTutorialStep(way, step, combos, cubes)) {
                return true;
            }
        }
    }
    return false;
}

using Cells = std::array<std::int8_t, pathwalk::kCells>;

struct PathWorth {
    std::int64_t score = 0;
    int combos = 0;
};

// The path score of the first `length` cells, as the walk of the best-path search counts it.
PathWorth worthOf(const pathwalk::FlatBoard& board, const Cells& cells, int length) {
    PathWorth worth;
    std::int64_t sum = 0;
    int run = 0;
    for (int i = 0; i <= length; ++i) {
        const bool closes =
            i == length || (i > 0 && board.points[cells[i]] != board.points[cells[i - 1]]);
        if (closes && run > 0) {
            const std::int64_t value = board.points[cells[i - 1]];
            sum += run >= 3 ? value * pathwalk::kComboBonus * run : value * run;
            worth.combos += run >= 3 ? 1 : 0;
            run = 0;
        }
        run += 1;
    }
    worth.score = worth.combos >= 2 ? sum * worth.combos : sum;
    return worth;
}

// Two diagonal steps through the same square of four cells draw an X, which a player cannot
// tell apart from two paths.
bool crossesItself(const Cells& cells, int length) {
    std::array<std::uint8_t, pathwalk::kCells> diagonals{}; // per top-left cell: bit 0 "\", 1 "/"
    for (int i = 1; i < length; ++i) {
        const int a = cells[i - 1];
        const int b = cells[i];
        const int dr = b / pathwalk::kCols - a / pathwalk::kCols;
        const int dc = b % pathwalk::kCols - a % pathwalk::kCols;
        if (dr == 0 || dc == 0) {
            continue;
        }
        const int top = std::min(a / pathwalk::kCols, b / pathwalk::kCols);
        const int left = std::min(a % pathwalk::kCols, b % pathwalk::kCols);
        std::uint8_t& square = diagonals[static_cast<std::size_t>(top * pathwalk::kCols + left)];
        square |= dr == dc ? 1 : 2;
        if (square == 3) {
            return true;
        }
    }
    return false;
}

// Every path of exactly `length` cells, depth first from every start cell in row-major order,
// neighbours in increasing cell order, until the budget of cells entered is spent. Keeps the
// best fitting one: a path that does not cross itself over one that does, then (hard type) the
// one ending beside more cubes of its colour, then the last one found.
class ExampleWalk {
public:
    ExampleWalk(const pathwalk::FlatBoard& board,
                const std::array<std::int32_t, pathwalk::kCells>& cubeValues, PlayTypeMode way,
                std::int32_t step, std::int64_t& budget)
        : board(board), cubeValues(cubeValues), way(way), step(step), budget(budget) {}

    bool Run(int wanted) {
        length = wanted;
        for (int start = 0; start < pathwalk::kCells && budget > 0; ++start) {
            if (board.type[start] == 0) {
                continue;
            }
            path[0] = static_cast<std::int8_t>(start);
            extend(start, 1, std::uint64_t{1} << start);
        }
        return found;
    }

    bool found = false;
    Cells best{};
    PathWorth bestWorth;
    std::int32_t bestPriority = 0;
    bool bestCrosses = true;

private:
    void extend(int cell, int depth, std::uint64_t marked) {
        if (depth == length) {
            evaluate();
            return;
        }
        for (std::uint64_t untried = board.sameNeighbours[cell] & ~marked;
             untried != 0 && budget > 0; untried &= untried - 1) {
            const int next = std::countr_zero(untried);
            budget -= 1;
            path[depth] = static_cast<std::int8_t>(next);
            extend(next, depth + 1, marked | (std::uint64_t{1} << next));
        }
    }

    void evaluate() {
        const PathWorth worth = worthOf(board, path, length);
        const bool cubes = GetElementShape(board.type[path[0]]) == ElementShape::Cube;
        if (!fitsTutorialStep(way, step, worth.combos, cubes)) {
            return;
        }
        const std::int32_t priority = cubeValues[static_cast<std::size_t>(path[length - 1])];
        const bool crosses = crossesItself(path, length);
        const bool better = !found || (bestCrosses && !crosses) ||
                            (crosses == bestCrosses && priority >= bestPriority);
        if (better) {
            found = true;
            best = path;
            bestWorth = worth;
            bestPriority = priority;
            bestCrosses = crosses;
        }
    }

    const pathwalk::FlatBoard& board;
    const std::array<std::int32_t, pathwalk::kCells>& cubeValues;
    PlayTypeMode way;
    std::int32_t step;
    std::int64_t& budget;
    int length = 0;
    Cells path{};
};

} // namespace

bool MatrixData::SearchTutorialPath(MatrixData& matrix, std::int32_t tutorialStatus,
                                    PlayType /*playType*/, PlayMode /*playMode*/) {
    TutorialPath = ElementsPathList{};
    const CellValues cubeValues = prepareCubeValues(matrix.Element);
    ClearElementState(matrix.Element);
    if (tutorialStatus < 0 || tutorialStatus >= TutorialStepCount) {
        BoardLog("MatrixData SearchTutorialPath no tutorial step:" +
                 std::to_string(tutorialStatus));
        return false;
    }

    if (!asksForAPath(playTypeMode, tutorialStatus)) {
        return false;
    }
    // Shortest first: the first length at which anything fits gives the example.
    const pathwalk::FlatBoard board = pathwalk::Flatten(matrix.Element);
    std::int64_t budget = TutorialSearchBudget;
    for (int length = 3; length <= TutorialExampleMaxLength && budget > 0; ++length) {
        ExampleWalk walk(board, cubeValues, playTypeMode, tutorialStatus, budget);
        if (!walk.Run(length)) {
            continue;
        }
        TutorialPath.TotalPoints =
            SaturateToInt32(std::int64_t{10} * SaturateToInt32(walk.bestWorth.score));
        TutorialPath.Priority = walk.bestPriority;
        for (int i = 0; i < length; ++i) {
            const int cell = walk.best[static_cast<std::size_t>(i)];
            const ElementData& record = matrix.Element[cell / ColMax][cell % ColMax];
            TutorialPath.PathList.push_back(
                {record.Row, record.Col, record.ElementType, record.Points});
        }
        return true;
    }
    return false;
}

} // namespace zt
