// The example path a tutorial step shows: a path of the kind the step asks the player to trace.

#include "board/Arithmetic.h"
#include "board/BestPathSearchWalk.h"
#include "board/Diagnostics.h"
#include "board/MatrixData.h"

#include <algorithm>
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

    const pathwalk::FlatBoard board = pathwalk::Flatten(matrix.Element);
    bool found = false;
    std::int32_t bestPriority = 0;
    std::int32_t bestTotal = 0;
    int bestLength = 0;
    std::array<std::int8_t, pathwalk::kCells> bestCells{};
    pathwalk::WalkPaths(board, TutorialSearchDepth, [&](const pathwalk::PathView& path) {
        if (path.length < 3) {
            return;
        }
        const bool cubes = GetElementShape(path.startType) == ElementShape::Cube;
        if (!fitsTutorialStep(playTypeMode, tutorialStatus, path.combos, cubes)) {
            return;
        }
        found = true;
        const std::int32_t priority =
            cubeValues[static_cast<std::size_t>(path.cells[path.length - 1])];
        // Without cubes nearby every fitting path replaces the one before, so the example is the
        // last one found. A path beside cubes of its colour wins over one that is not, and among
        // equal cube values the longer path.
        const bool replace = (priority <= 0 && bestPriority <= 0) || priority > bestPriority ||
                             (priority == bestPriority && priority > 0 && path.length > bestLength);
        if (replace) {
            bestPriority = priority;
            bestTotal = SaturateToInt32(std::int64_t{10} * SaturateToInt32(path.score));
            bestLength = path.length;
            std::copy_n(path.cells, path.length, bestCells.begin());
        }
    });

    TutorialPath.TotalPoints = bestTotal;
    TutorialPath.Priority = bestPriority;
    for (int i = 0; i < bestLength; ++i) {
        const int cell = bestCells[static_cast<std::size_t>(i)];
        const ElementData& record = matrix.Element[cell / ColMax][cell % ColMax];
        TutorialPath.PathList.push_back(
            {record.Row, record.Col, record.ElementType, record.Points});
    }
    return found;
}

} // namespace zt
