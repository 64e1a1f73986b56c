#pragma once

// What the paths of a subtree can add to the path that enters it, and the bounds on their worth
// that follow from it (the subtree reuse of BestPathSearchReuse.h skips a subtree whose bound is
// no more than the best of its type).
//
// Split a path of the subtree, which starts at the subtree's cell, into its leading run (the
// cells carrying the first cell's number, 1 or more) and the rest. The leading run joins the
// last run of the entering path; the rest starts with another number, so its runs are runs of
// the whole path whatever came before. By the leading run's length (1, 2, or 3 and more) the
// tails keep the most points the rest can add (for 3 and more, with the run's own ten times its
// number per cell in), the most combos the rest holds, and, for the subtree, the highest cube
// value of a cell a path may end on. For a path of a kind, its sum is then at most the entering
// path's closed runs, plus the joined run, plus the most points; its combos at most those plus
// the most combos; and as the multiplier of a score never falls below 1, a negative sum bounds
// its own score. So the bound holds for any numbers, negative ones included.

#include "board/BestPathSearchWalk.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace zt::pathwalk::reuse {

// The sum of a kind no path has. Far below any real sum (36 cells of the 32-bit maximum, ten
// times, are less than 2^40), and far enough from the end of the range that what a few dozen
// cells add to it, or ten times a score, cannot wrap it: it takes part in the sums and maxima
// like a real one and stays far below every real one, so no branch tells the two apart. The
// cell and number of a path decide the branches the walk takes, which no predictor guesses.
constexpr std::int64_t kNone = -(std::int64_t{1} << 52);

// The tails of a subtree, by the leading run's length: index 0 for 1 cell, 1 for 2 cells, 2 for
// 3 cells or more. A kind no path has holds kNone and -1 combos, which stays at or below every
// real count when one is added.
struct Tails {
    std::array<std::int64_t, 3> sum{kNone, kNone, kNone};
    std::int32_t maxPriority = std::numeric_limits<std::int32_t>::min();
    std::array<std::int8_t, 3> combos{-1, -1, -1};
    // The largest of the three, which the quick bound asks of every subtree met again; it fills
    // what would be padding.
    std::int8_t maxCombos = -1;

    // The subtree's cell alone: a leading run of 1 and nothing after it.
    static Tails Single(std::int32_t priority) {
        Tails tails;
        tails.sum[0] = 0;
        tails.combos[0] = 0;
        tails.maxCombos = 0;
        tails.maxPriority = priority;
        return tails;
    }

    // Adds the paths through a child carrying childValue, this subtree's cell carrying value.
    // Only one side of the split below takes part, so only that side is computed: the branch
    // costs less than building both.
    void AddChild(std::int64_t value, std::int64_t childValue, const Tails& child) {
        maxPriority = std::max(maxPriority, child.maxPriority);
        if (childValue != value) {
            // The leading run is this cell alone and the child's path is the rest, its own
            // leading run a run of the path (a combo from 3 cells on).
            sum[0] = std::max(
                {sum[0], childValue + child.sum[0], 2 * childValue + child.sum[1], child.sum[2]});
            const std::int8_t restCombos =
                std::max(child.maxCombos, static_cast<std::int8_t>(child.combos[2] + 1));
            combos[0] = std::max(combos[0], restCombos);
            maxCombos = std::max(maxCombos, restCombos);
        } else {
            // The child's leading run grows by this cell.
            sum[1] = std::max(sum[1], child.sum[0]);
            combos[1] = std::max(combos[1], child.combos[0]);
            sum[2] = std::max({sum[2], 3 * kComboBonus * value + child.sum[1],
                               kComboBonus * value + child.sum[2]});
            combos[2] = std::max({combos[2], child.combos[1], child.combos[2]});
            maxCombos = std::max(maxCombos, child.maxCombos);
        }
    }

    // A dead end: AddChild with the child's Single, without building it.
    void AddLeaf(std::int64_t value, std::int64_t childValue, std::int32_t priority) {
        maxPriority = std::max(maxPriority, priority);
        const bool differs = childValue != value;
        sum[0] = std::max(sum[0], differs ? childValue : kNone);
        sum[1] = std::max(sum[1], differs ? kNone : std::int64_t{0});
        combos[1] = std::max(combos[1], differs ? std::int8_t{-1} : std::int8_t{0});
    }
};

// No path reached: below every bound, and far enough from the end of the range that adding a
// bound's terms cannot wrap.
constexpr std::int64_t kNoWorth = std::numeric_limits<std::int64_t>::min() / 4;

// The score state of a path as far as the paths below its last cell care: the sum of its runs
// that no later cell can change, their combos, and the last run's length while it is below 3.
// A run of 3 or more is a combo whatever follows, so it is counted in with the closed runs
// (ten times its number per cell) and its length no longer matters. Paths shorter than 3 are
// not evaluated, so the length counts up to 3. Two paths with the same run and length class
// give every path below the same points and combos on top of their own.
struct ScoreState {
    std::int64_t closed;
    std::int32_t combos;
    std::int32_t runAndLength; // run length 1, 2 or 3 (3 or more), path length 1, 2 or 3 (3+)
};

inline ScoreState ScoreStateOf(std::int64_t closed, std::uint32_t packed, std::int64_t value) {
    const std::uint32_t length = packed & 0xff;
    const std::uint32_t run = (packed >> 8) & 0xff;
    auto combos = static_cast<std::int32_t>(packed >> 16);
    if (run >= 3) {
        closed += kComboBonus * value * run;
        combos += 1;
    }
    return {closed, combos,
            static_cast<std::int32_t>(std::min<std::uint32_t>(run, 3) |
                                      (std::min<std::uint32_t>(length, 3) << 2))};
}

// A looser bound than TailsBoundOf, and cheaper; most subtrees met again lose by far. Every
// kind's joined run adds at most ten times its number for each of the entering run's cells and
// one more (nothing when the number is negative), and one combo; then the most points and the
// most combos of any kind.
inline std::int64_t QuickBoundOf(const Tails& tails, std::int64_t closed, std::uint32_t packed,
                                 std::int64_t value) {
    const std::int64_t run = (packed >> 8) & 0xff;
    const std::int64_t joined = value >= 0 ? kComboBonus * value * (run + 1) : 0;
    const std::int64_t sum = closed + joined + std::max({tails.sum[0], tails.sum[1], tails.sum[2]});
    const std::int64_t factor = (packed >> 16) + 1 + tails.maxCombos;
    return (sum >= 0 && factor >= 2 ? 10 * sum * factor : 10 * sum) + tails.maxPriority;
}

// A bound on the worth (10 x score + cube value, unsaturated) of every path of a subtree with
// these tails, entered by a path with this score state whose last cell, the subtree's own,
// carries value.
inline std::int64_t TailsBoundOf(const Tails& tails, std::int64_t closed, std::uint32_t packed,
                                 std::int64_t value) {
    const std::int64_t run = (packed >> 8) & 0xff;
    const std::int64_t combos = packed >> 16;
    std::int64_t bound = std::numeric_limits<std::int64_t>::min();
    for (int kind = 0; kind < 3; ++kind) {
        // The entering path's last run joined with the leading run; of 3 or more cells it
        // counts as a combo, and for the longest kind its own cells are in the tails.
        const std::int64_t joined = run + kind;
        const std::int64_t sum =
            closed +
            (kind < 2 ? detail::runWorth(value, joined) : kComboBonus * value * (run - 1)) +
            tails.sum[kind];
        const std::int64_t factor = combos + (joined >= 3 ? 1 : 0) + tails.combos[kind];
        bound = std::max(bound, sum >= 0 && factor >= 2 ? 10 * sum * factor : 10 * sum);
    }
    return bound + tails.maxPriority;
}

} // namespace zt::pathwalk::reuse
