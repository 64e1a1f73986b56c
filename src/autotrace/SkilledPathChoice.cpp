#include "autotrace/SkilledPathChoice.h"

#include "autotrace/SkillModel.h"
#include "board/Random.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace zt::pathchoice {
namespace {

// The candidate's place in the ranking drawn from the skill's chances over the first `count`.
std::size_t drawRank(const SkillModel& skill, std::size_t count, Random& random) {
    const std::size_t usable = std::min(count, skill.rankChances.size());
    const double total =
        std::accumulate(skill.rankChances.begin(),
                        skill.rankChances.begin() + static_cast<std::ptrdiff_t>(usable), 0.0);
    if (usable == 0 || total <= 0) {
        return 0;
    }
    double draw = DrawUnit(random) * total;
    for (std::size_t rank = 0; rank < usable; ++rank) {
        draw -= skill.rankChances[rank];
        if (draw < 0) {
            return rank;
        }
    }
    return usable - 1;
}

} // namespace

std::optional<ChosenPath> ChooseSkilledPath(std::span<const ElementsPathList> bestPath,
                                            PlayType playType, const LevelProgress& progress,
                                            const SkillModel& skill, Random& random) {
    if (skill.IsPerfect()) {
        return ChoosePath(bestPath, playType, progress);
    }
    if (playType != PlayType::Easy && playType != PlayType::Hard) {
        return std::nullopt;
    }
    std::vector<DecisionListForBestPath> ranking = BuildDecisionList(bestPath, progress);
    if (ranking.empty()) {
        return std::nullopt;
    }
    (void)GetElementTypeWhenDecisionListSorted(ranking,
                                               ChooseSortBy(playType, progress.MovesProgressRate));
    // The sort may drop candidates (cubes when the goals say nothing); what is left is the
    // ranking, best first, and every entry in it scores.
    if (ranking.empty()) {
        return ChoosePath(bestPath, playType, progress);
    }
    const bool worse = DrawUnit(random) < skill.worsePathChance;
    const std::size_t rank = worse ? ranking.size() - 1 : drawRank(skill, ranking.size(), random);
    const int index = ranking[rank].ElementType - 1;
    if (index < 0 || static_cast<std::size_t>(index) >= bestPath.size()) {
        return std::nullopt;
    }
    ChosenPath result = PathOfCandidate(bestPath, index, progress);
    constexpr std::size_t shortest = 3;
    if (worse) {
        result.Cells.resize(std::min(result.Cells.size(), shortest));
    } else if (result.Cells.size() > shortest && DrawUnit(random) < skill.shorterPathChance) {
        // Any prefix of a legal trace of three or more cells is itself legal.
        const auto longest = static_cast<int>(result.Cells.size()) - 1;
        const auto cells = static_cast<std::size_t>(random.Range(shortest, longest));
        result.Cells.resize(cells);
    }
    return result;
}

} // namespace zt::pathchoice
