/*
 * Reduces the numbers along a path to one score, run by run, in a single left-to-right pass. The
 * overloads taking records just collect Points and call the integer one. TurnIntoCube overwrites
 * the last entry's Points, so score the path first.
 */
#include "board/PathScore.h"

#include "board/Arithmetic.h"

namespace zt {

PathScore ScorePath(std::span<const std::int32_t> entryPoints) {
    const std::size_t count = entryPoints.size();
    PathScore score;
    score.InComboRun.assign(count, false);

    // Summed in 64 bits, since ten times a large entry can exceed 32.
    std::int64_t sum = 0;
    std::size_t i = 0;
    while (i < count) {
        std::size_t run = 1;
        while (i + run < count && entryPoints[i + run] == entryPoints[i]) {
            ++run;
        }
        if (run >= 3) {
            for (std::size_t j = i; j < i + run; ++j) {
                sum += static_cast<std::int64_t>(entryPoints[j]) * ComboBonus;
                score.InComboRun[j] = true;
            }
            ++score.ComboCount;
            i += run;
        } else {
            // A pair comes through here twice, its second entry then measured as a run of one.
            sum += entryPoints[i];
            ++i;
        }
    }
    // 2 2 2 3 3 3 sums to 60 + 90 = 150, doubled to 300. Without the guard, a path with no run
    // would be multiplied by 0.
    if (score.ComboCount >= 2) {
        sum *= score.ComboCount;
    }
    score.Total = SaturateToInt32(sum);
    return score;
}

PathScore ScorePath(std::span<ElementData* const> path) {
    std::vector<std::int32_t> points;
    points.reserve(path.size());
    for (const ElementData* entry : path) {
        points.push_back(entry->Points);
    }
    return ScorePath(std::span<const std::int32_t>(points));
}

PathScore ScorePath(std::span<const ElementData> path) {
    std::vector<std::int32_t> points;
    points.reserve(path.size());
    for (const ElementData& entry : path) {
        points.push_back(entry.Points);
    }
    return ScorePath(std::span<const std::int32_t>(points));
}

bool LastThreeEqual(std::span<ElementData* const> path) {
    const std::size_t n = path.size();
    // Also keeps the unsigned n - 3 below from wrapping.
    if (n < 3) {
        return false;
    }
    const std::int32_t last = path[n - 1]->Points;
    return path[n - 2]->Points == last && path[n - 3]->Points == last;
}

bool TurnIntoCube(PlayType playType, ElementData& lastEntry, std::int32_t pathScore) {
    const bool isDot = lastEntry.ElementType >= ToInt(ElementType::DotRed) &&
                       lastEntry.ElementType <= ToInt(ElementType::DotGreen);
    if (playType != PlayType::Hard || !isDot) {
        return false;
    }
    lastEntry.ElementType += CubeTypeOffset;
    lastEntry.Points = pathScore;
    return true;
}

} // namespace zt
