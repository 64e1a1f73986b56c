#include "autotrace/PathChoice.h"

#include "board/Arithmetic.h"
#include "board/ColorInfo.h"
#include "board/LevelController.h"
#include "board/MatrixData.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace zt::pathchoice {

namespace {

using Decision = DecisionListForBestPath;

// Wide, because a cube path's TotalPoints can sit near the 32-bit limit.
std::int64_t worth(const Decision& d) {
    return static_cast<std::int64_t>(d.Priority) + d.TotalPoints;
}

bool isCube(std::int32_t elementType) {
    return GetElementShape(elementType) == ElementShape::Cube;
}

template <typename Key> void sortAscending(std::vector<Decision>& list, Key key) {
    std::stable_sort(list.begin(), list.end(),
                     [&](const Decision& a, const Decision& b) { return key(a) < key(b); });
}

template <typename Key> void sortDescending(std::vector<Decision>& list, Key key) {
    std::stable_sort(list.begin(), list.end(),
                     [&](const Decision& a, const Decision& b) { return key(a) > key(b); });
}

void sortByWorth(std::vector<Decision>& list) {
    if (list.size() >= 2) {
        sortDescending(list, worth);
    }
}

// Lowest rest first. When the two best leave the same rest (typically 9999 each: no goals at
// all, as in time mode, or every goal already met) the goals say nothing, and the plain dot
// paths compete by what they are worth; cubes are kept for when a cube path leads.
void sortByRestOfTotalPoints(std::vector<Decision>& list) {
    sortAscending(list, [](const Decision& d) { return d.RestOfTotalPoints; });
    if (list.size() < 2 || list[0].RestOfTotalPoints != list[1].RestOfTotalPoints) {
        return;
    }
    // Plain types come before cubes in this order, so a cube leads only when the list holds no
    // plain path; otherwise the cubes are dropped.
    sortAscending(list, [](const Decision& d) { return d.ElementType; });
    if (!isCube(list[0].ElementType)) {
        std::erase_if(list, [](const Decision& d) { return isCube(d.ElementType); });
    }
    // Worth is sorted last and therefore decides; the cell count settles equal worth, and the
    // element type whatever is still equal.
    sortDescending(list, [](const Decision& d) { return d.ElementCount; });
    sortByWorth(list);
}

} // namespace

LevelProgress ReadLevelProgress(const LevelController& levelControl) {
    LevelProgress progress;
    for (int c = 0; c < ColorInfo::ColorCount; ++c) {
        // Stored under the colour's enum value, the same index BuildDecisionList looks up through
        // GetColorType.
        progress.MissingPoints[static_cast<std::size_t>(c)] =
            levelControl.PullSliderValueEachLevel(static_cast<ColorInfo::ColorType>(c));
    }
    progress.MovesProgressRate = levelControl.GetMovesProgressRate();
    return progress;
}

std::vector<DecisionListForBestPath> BuildDecisionList(std::span<const ElementsPathList> bestPath,
                                                       const LevelProgress& progress) {
    const std::int64_t sum = std::accumulate(progress.MissingPoints.begin(),
                                             progress.MissingPoints.end(), std::int64_t{0});
    std::vector<Decision> list;
    for (const ElementsPathList& path : bestPath) {
        if (path.TotalPoints <= 0 || path.PathList.empty()) {
            continue;
        }
        Decision d;
        d.ElementType = path.PathList.front().ElementType;
        d.TotalPoints = path.TotalPoints;
        d.Priority = path.Priority;
        d.ElementCount = static_cast<std::int32_t>(path.PathList.size());
        const auto colour = static_cast<std::size_t>(ColorInfo::GetColorType(d.ElementType));
        const std::int64_t missing = progress.MissingPoints[colour];
        // The path is credited with no more than its own colour still misses. With 100 and 50
        // missing, a path worth 120 for the first colour gets RestOfPoints -20 and
        // RestOfTotalPoints 150 - 100 = 50. A colour with nothing missing keeps the default 9999
        // and so sorts behind smaller rests.
        if (missing > 0) {
            d.RestOfPoints = SaturateToInt32(missing - d.TotalPoints);
            d.RestOfTotalPoints =
                SaturateToInt32(sum - std::min<std::int64_t>(missing, d.TotalPoints));
        }
        list.push_back(d);
    }
    return list;
}

SortBy ChooseSortBy(PlayType playType, float movesProgressRate) {
    // Compared in single precision: 2 moves of 20 is exactly 0.1f and must not count as above.
    if (playType == PlayType::Hard) {
        return movesProgressRate > 0.5f ? SortBy::Priority : SortBy::RestOfTotalPoints;
    }
    return movesProgressRate > 0.1f ? SortBy::TotalPoints : SortBy::RestOfTotalPoints;
}

int GetElementTypeWhenDecisionListSorted(std::vector<DecisionListForBestPath>& decisionList,
                                         SortBy sortType) {
    switch (sortType) {
    case SortBy::TotalPoints:
        sortDescending(decisionList, [](const Decision& d) { return d.TotalPoints; });
        break;
    case SortBy::Priority:
        sortDescending(decisionList, worth);
        break;
    case SortBy::ElementCount:
        sortDescending(decisionList, [](const Decision& d) { return d.ElementCount; });
        sortByWorth(decisionList);
        break;
    case SortBy::RestOfPoints:
        sortAscending(decisionList, [](const Decision& d) { return d.RestOfPoints; });
        break;
    case SortBy::RestOfTotalPoints:
        sortByRestOfTotalPoints(decisionList);
        break;
    }
    if (decisionList.empty()) {
        return 0;
    }
    for (const Decision& d : decisionList) {
        if (d.TotalPoints > 0) {
            return d.ElementType - 1;
        }
    }
    return -1;
}

// Example: cubes 4, 3, 1, 2, 3 with 5 missing. From the front 4 + 3 = 7 completes it, from the
// back 3 + 2 = 5, so the back wins and, widened to three cells, gives 1, 2, 3. On equal sums the
// front is kept.
std::vector<PathElement> TrimCubePath(std::span<const PathElement> path, std::int32_t missing) {
    constexpr std::size_t shortest = 3;
    const std::size_t n = path.size();

    // Cells counted up to and including the one whose number completes the missing points:
    // cutting before it would leave the goal short of the very points the cut was meant to keep.
    std::size_t front = n;
    std::int64_t frontSum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        frontSum += path[i].Points;
        if (frontSum >= missing) {
            front = i + 1;
            break;
        }
    }
    std::size_t back = n;
    std::int64_t backSum = 0;
    for (std::size_t i = n; i-- > 0;) {
        backSum += path[i].Points;
        if (backSum >= missing) {
            back = n - i;
            break;
        }
    }
    // Only the cell counts are widened; the sums compared below stay those of the shorter cuts.
    // For a path under three cells the counts now exceed its size, so the n > shortest tests must
    // guard the iterator arithmetic. If neither end reaches the missing points, both counts stay n
    // and the whole path is returned.
    front = std::max(front, shortest);
    back = std::max(back, shortest);

    if (n > shortest && backSum < frontSum) {
        return {path.end() - static_cast<std::ptrdiff_t>(back), path.end()};
    }
    if (n > shortest) {
        return {path.begin(), path.begin() + static_cast<std::ptrdiff_t>(front)};
    }
    return {path.begin(), path.end()};
}

ChosenPath PathOfCandidate(std::span<const ElementsPathList> bestPath, int k,
                           const LevelProgress& progress) {
    const ElementsPathList& chosen = bestPath[static_cast<std::size_t>(k)];
    ChosenPath result;
    result.BestPathIndex = k;
    const bool cubePath = k >= ToInt(ElementType::CubeRed) - 1;
    const std::int32_t missing =
        progress.MissingPoints[static_cast<std::size_t>(k) % ColorInfo::ColorCount];
    if (cubePath && missing <= chosen.TotalPoints) {
        result.Cells = TrimCubePath(chosen.PathList, missing);
    } else {
        result.Cells = chosen.PathList;
    }
    return result;
}

std::optional<ChosenPath> ChoosePath(std::span<const ElementsPathList> bestPath, PlayType playType,
                                     const LevelProgress& progress) {
    if (playType != PlayType::Easy && playType != PlayType::Hard) {
        return std::nullopt;
    }
    std::vector<Decision> decisionList = BuildDecisionList(bestPath, progress);
    if (decisionList.empty()) {
        return std::nullopt;
    }
    const int k = GetElementTypeWhenDecisionListSorted(
        decisionList, ChooseSortBy(playType, progress.MovesProgressRate));
    if (k < 0 || static_cast<std::size_t>(k) >= bestPath.size()) {
        return std::nullopt;
    }
    return PathOfCandidate(bestPath, k, progress);
}

std::optional<ChosenPath> ChoosePath(const MatrixData& matrix, const LevelController& levelControl,
                                     PlayType playType) {
    return ChoosePath(matrix.BestPath, playType, ReadLevelProgress(levelControl));
}

} // namespace zt::pathchoice
