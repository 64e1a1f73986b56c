#pragma once

// The cover of a scored subtree (BestPathSearchTable.h's Entry): a bound on what its paths were
// worth for the score state it was last entered with, and that state. Met again with the same
// run, every path is worth what it was then plus the rise of the closed sum times its
// multiplier, and other combos move its multiplier by a ratio that can be bounded
// (CoverWithCombos); unlike the tails, this keeps each path's cube value with the path, which
// decides on boards with big cubes.

#include "board/BestPathSearchTable.h"
#include "board/BestPathSearchTails.h"
#include "board/BestPathSearchWalk.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace zt::pathwalk::reuse {

// A cover moved to another number of combos of the entering path, the closed sum left as it
// was: `cover` bounds the worth of every path of a subtree entered with `was` combos, and the
// answer bounds it for `combos`. A path's worth is 10 x its sum x its multiplier plus its cube
// value (from minPriority to maxPriority), and with the same run and length class a path adds
// the same sum and the same combos (0 to moreCombos) whatever entered it. Fewer combos only
// lower the multiplier of a path whose sum is at least 0, and leave one below 0 worth less than
// its cube value. More combos raise the multiplier of a path whose sum is at least 0 by at most
// the largest ratio of the new multiplier to the old over what the path may add, and lower the
// worth of one below 0.
inline std::int64_t CoverWithCombos(std::int64_t cover, std::int64_t was, std::int64_t combos,
                                    std::int64_t moreCombos, std::int32_t maxPriority,
                                    std::int32_t minPriority) {
    if (combos == was) {
        return cover;
    }
    if (combos < was) {
        return std::max<std::int64_t>(cover, maxPriority);
    }
    // A path whose sum is at least 0 had 10 x sum x multiplier <= cover - its cube value.
    const std::int64_t scaled = cover - minPriority;
    if (scaled <= 0) {
        return cover;
    }
    const auto multiplier = [](std::int64_t c) { return c >= 2 ? c : std::int64_t{1}; };
    std::int64_t most = 0;
    for (std::int64_t more = 0; more <= moreCombos; ++more) {
        const std::int64_t from = multiplier(was + more);
        most = std::max(most, (scaled * multiplier(combos + more) + from - 1) / from);
    }
    // At least the cover: the ratio is at least 1.
    return minPriority + most;
}

// What the cells that join an entering run of a run class (1, 2, or 3 for 3 and more, then
// already counted in the closed sum) add: `extra` more cells of its number, 2 standing for 2
// and more, which all add the same ten times their number once the run has 3.
struct JoinedRun {
    std::int64_t worth;
    int combo;
};

inline JoinedRun JoinedRunOf(int runClass, int extra, std::int64_t value) {
    if (runClass >= 3) {
        return {kComboBonus * value * extra, 0};
    }
    const int length = runClass + extra;
    return {detail::runWorth(value, static_cast<std::uint32_t>(length)), length >= 3 ? 1 : 0};
}

// The cover of a known subtree for an entering path with another run class (and the same length
// class). A path below splits into the cells that join the entering run (0, 1, or 2 and more
// beyond the subtree's own cell) and the rest, which adds the same sum and combos whatever
// entered it; the joined cells add what the entering run makes of them. So for each kind of
// path the tails hold, the cover moves by the change in the joined run's worth and combo, as
// for another closed sum and other combos.
inline std::int64_t CoverAcrossRuns(const Entry& known, const ScoreState& state, std::int64_t value,
                                    std::int32_t minPriority) {
    const int wasRun = known.stateRunAndLength & 3;
    const int run = state.runAndLength & 3;
    const std::int64_t moreCombos = std::int64_t{known.tails.maxCombos};
    std::int64_t bound = std::numeric_limits<std::int64_t>::min();
    for (int kind = 0; kind < 3; ++kind) {
        if (known.tails.combos[static_cast<std::size_t>(kind)] < 0) {
            continue; // no path of this kind
        }
        const JoinedRun before = JoinedRunOf(wasRun, kind, value);
        const JoinedRun now = JoinedRunOf(run, kind, value);
        const std::int64_t was = known.stateCombos + before.combo;
        const std::int64_t combos = state.combos + now.combo;
        const std::int64_t raise =
            std::max<std::int64_t>(0, state.closed + now.worth - known.stateClosed - before.worth);
        const std::int64_t moved = CoverWithCombos(known.cover, was, combos, moreCombos,
                                                   known.tails.maxPriority, minPriority);
        bound =
            std::max(bound, moved + 10 * raise * std::max<std::int64_t>(1, combos + moreCombos));
    }
    return bound;
}

// A bound on the worth of every path of a known subtree entered by a path with this score state
// whose last cell, the subtree's own, carries value, from its cover; the highest number when
// the cover says nothing for that state. With the same run and length class and the same
// combos, every path's sum moves by the same difference of the closed sums, and its multiplier,
// which is never below 1 and at most the combos of the state plus the most the tails add,
// stays. With another run class the joined run moves too (CoverAcrossRuns).
inline std::int64_t CoverBoundOf(const Entry& known, const ScoreState& state, std::int64_t value,
                                 std::int32_t minPriority) {
    if (known.stateRunAndLength == state.runAndLength) {
        const std::int64_t moreCombos = 1 + std::int64_t{known.tails.maxCombos};
        const std::int64_t raise = std::max<std::int64_t>(0, state.closed - known.stateClosed);
        const std::int64_t moved =
            CoverWithCombos(known.cover, known.stateCombos, state.combos, moreCombos,
                            known.tails.maxPriority, minPriority);
        return moved + 10 * raise * std::max<std::int64_t>(1, state.combos + moreCombos);
    }
    if ((known.stateRunAndLength >> 2) == (state.runAndLength >> 2) &&
        known.stateRunAndLength >= 0) {
        return CoverAcrossRuns(known, state, value, minPriority);
    }
    return std::numeric_limits<std::int64_t>::max();
}

} // namespace zt::pathwalk::reuse
