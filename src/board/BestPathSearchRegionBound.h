#pragma once

// Tails of a subtree found from its region alone, before it is walked (the subtree reuse of
// BestPathSearchReuse.h only counts a subtree whose bound from them shows it cannot win).
//
// A run of one number lies inside one component of the cells of that number, so a component of
// n cells of the region adds at most the worth of a run of n and n / 3 combos, and a path ends
// on the region's highest cube value at best. On boards where cubes give nearly every region a
// high cube value the bound seldom settles anything, so it is tried only while it does (Pays).

#include "board/BestPathSearchRegion.h"
#include "board/BestPathSearchTails.h"
#include "board/BestPathSearchWalk.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace zt::pathwalk::reuse {

// The smallest region worth bounding before its subtree is walked: below it, counting saves
// less than finding the bound costs.
constexpr int kRegionBoundCells = 8;

// The cells of one element type and one number that touch one another: a run of the number
// lies inside one of them.
struct Component {
    std::uint64_t cells = 0;
    std::int64_t positiveValue = 0; // the number, or 0 when it is not above 0
};

// The cells that share one cube value, kept highest value first.
struct PriorityLevel {
    std::uint64_t cells = 0;
    std::int32_t priority = 0;
};

// What the components add over a region: the most points and the most combos of runs.
struct RegionRuns {
    std::int64_t sum = 0;
    int combos = -1; // not found yet
};

class RegionBound {
public:
    // cubeValues: the cube value of every cell, the priority of a path ending there.
    RegionBound(const FlatBoard& board, const std::array<std::int32_t, kCells>& cubeValues)
        : board_(board), cubeValues_(cubeValues) {}

    // What the bound needs of the board, found when it is first asked for: a board whose groups
    // are all small never needs it. typeCells: the cells of each element type, type 1 first.
    void Prepare(const std::array<std::uint64_t, 8>& typeCells) {
        if (!ready_) {
            findComponents(typeCells);
            findPriorityLevels();
            ready_ = true;
        }
    }

    // Whether to try the bound on a subtree met for the first time. On boards where big cubes
    // give every region a high cube value, it almost never settles one, and then it only costs;
    // so it is tried while it settles at least about one subtree in five, and now and then even
    // when it has not lately, since the best rises as the search goes on.
    bool Pays() { return credit_ > 0 || (++skipped_ & 15) == 0; }

    void Worked(bool settled) { credit_ = settled ? std::min(credit_ + 4, 64) : credit_ - 1; }

    // No branch on the numbers: the loop runs over every component of the type.
    RegionRuns RunsIn(std::uint64_t region, int type) const {
        RegionRuns runs{0, 0};
        for (int i = firstComponent_[static_cast<std::size_t>(type - 1)];
             i < firstComponent_[static_cast<std::size_t>(type)]; ++i) {
            const Component& component = components_[static_cast<std::size_t>(i)];
            const int n = CountCells(component.cells & region);
            runs.sum += runBound(component.positiveValue, n);
            runs.combos += n / 3;
        }
        return runs;
    }

    // Tails that hold for every path below cell, whatever entered it, from its region alone.
    Tails TailsOf(int cell, std::uint64_t region) const {
        return TailsOf(cell, region, RunsIn(region, board_.type[static_cast<std::size_t>(cell)]));
    }

    // The same, with the runs of the region known. The rest of a path may come back to the
    // cell's own component for runs of its number; the leading run takes cells of that
    // component only.
    Tails TailsOf(int cell, std::uint64_t region, RegionRuns runs) const {
        const Component& own =
            components_[static_cast<std::size_t>(componentOf_[static_cast<std::size_t>(cell)])];
        const int ownCells = CountCells(own.cells & region);
        const std::int64_t others = runs.sum - runBound(own.positiveValue, ownCells);
        const int otherCombos = runs.combos - ownCells / 3;
        // The highest cube value a path may end on: the first level, from the top, that the cell
        // or its region touches; the cell is on one of them.
        const std::uint64_t ends = region | (std::uint64_t{1} << cell);
        const PriorityLevel* level = priorityLevels_.data();
        while ((level->cells & ends) == 0) {
            ++level;
        }
        Tails tails;
        tails.maxPriority = level->priority;
        tails.sum[0] = runs.sum;
        tails.combos[0] = static_cast<std::int8_t>(runs.combos);
        if (ownCells >= 1) {
            tails.sum[1] = others + runBound(own.positiveValue, ownCells - 1);
            tails.combos[1] = static_cast<std::int8_t>(otherCombos + (ownCells - 1) / 3);
        }
        if (ownCells >= 2) {
            // A leading run of L cells and the runs of the rest of the component: ten times
            // the number on every cell at most, or the shortest combo when it is negative.
            const std::int64_t value = board_.points[static_cast<std::size_t>(cell)];
            tails.sum[2] = others + (value > 0 ? kComboBonus * value * (ownCells + 1)
                                               : 3 * kComboBonus * value);
            tails.combos[2] = static_cast<std::int8_t>(otherCombos + (ownCells - 2) / 3);
        }
        tails.maxCombos = tails.combos[0];
        return tails;
    }

    // The runs of region without one of its cells, from the runs of the whole region.
    RegionRuns RunsWithout(RegionRuns runs, std::uint64_t region, int cell) const {
        const Component& own =
            components_[static_cast<std::size_t>(componentOf_[static_cast<std::size_t>(cell)])];
        const int n = CountCells(own.cells & region);
        runs.sum += runBound(own.positiveValue, n - 1) - runBound(own.positiveValue, n);
        runs.combos += (n - 1) / 3 - n / 3;
        return runs;
    }

private:
    // The most that runs of a number of at least 0 can add on n cells.
    static std::int64_t runBound(std::int64_t positiveValue, int n) {
        return positiveValue * n * (n >= 3 ? kComboBonus : 1);
    }

    void findComponents(const std::array<std::uint64_t, 8>& typeCells) {
        int count = 0;
        for (std::size_t slot = 0; slot < 8; ++slot) {
            firstComponent_[slot] = static_cast<std::int8_t>(count);
            for (std::uint64_t left = typeCells[slot]; left != 0; ++count) {
                const int seed = std::countr_zero(left);
                const std::int64_t value = board_.points[static_cast<std::size_t>(seed)];
                std::uint64_t sameValue = 0;
                for (std::uint64_t cells = left; cells != 0; cells &= cells - 1) {
                    const int cell = std::countr_zero(cells);
                    if (board_.points[static_cast<std::size_t>(cell)] == value) {
                        sameValue |= std::uint64_t{1} << cell;
                    }
                }
                Component& component = components_[static_cast<std::size_t>(count)];
                component.cells = ConnectedRegion(seed, sameValue);
                component.positiveValue = std::max<std::int64_t>(0, value);
                for (std::uint64_t cells = component.cells; cells != 0; cells &= cells - 1) {
                    componentOf_[static_cast<std::size_t>(std::countr_zero(cells))] =
                        static_cast<std::int8_t>(count);
                }
                left &= ~component.cells;
            }
        }
        firstComponent_[8] = static_cast<std::int8_t>(count);
    }

    void findPriorityLevels() {
        std::array<int, kCells> byPriority{};
        for (int cell = 0; cell < kCells; ++cell) {
            byPriority[static_cast<std::size_t>(cell)] = cell;
        }
        std::sort(byPriority.begin(), byPriority.end(), [&](int a, int b) {
            return cubeValues_[static_cast<std::size_t>(a)] >
                   cubeValues_[static_cast<std::size_t>(b)];
        });
        std::size_t levels = 0;
        for (const int cell : byPriority) {
            const std::int32_t priority = cubeValues_[static_cast<std::size_t>(cell)];
            if (levels == 0 || priorityLevels_[levels - 1].priority != priority) {
                priorityLevels_[levels++] = {0, priority};
            }
            priorityLevels_[levels - 1].cells |= std::uint64_t{1} << cell;
        }
    }

    const FlatBoard& board_;
    const std::array<std::int32_t, kCells>& cubeValues_;
    // The components of every element type, type t's from firstComponent_[t - 1] on.
    std::array<Component, kCells> components_{};
    std::array<std::int8_t, 9> firstComponent_{};
    std::array<std::int8_t, kCells> componentOf_{};
    std::array<PriorityLevel, kCells> priorityLevels_{};
    bool ready_ = false;
    int credit_ = 16;
    unsigned skipped_ = 0;
};

} // namespace zt::pathwalk::reuse
