#pragma once

// The walk of the best-path search, with subtrees reused.
//
// It keeps, per element type, the strictly best path of the plain walk of BestPathSearchWalk.h
// (the first one found among equals), and ends with exactly the result and the visit counter of
// that walk, which the tests compare it against. It gets there without walking most of the tree.
//
// On a board crowded with one colour the budget goes to the tails of long paths, and the same
// tail is walked again and again: below its last cell a path can only grow into the cells of
// its type that it can still reach (its region, see BestPathSearchRegion.h), so two paths with
// the same last cell and the same region have the same tree of extensions, whatever cells they
// took to get there and whichever start cell they came from. Each subtree walked to its end is
// remembered under its cell and region (BestPathSearchTable.h) with what the walk needs of it:
//
// - its size, the rise of the visit counter, and its peak, the highest counter it checked
//   against the limit relative to its entry. Met again with an entry counter that keeps the
//   peak below the limit, the plain walk would enter exactly the same cells and end `size`
//   higher, so adding the size accounts for it.
// - its tails (BestPathSearchTails.h): what its paths can add to the path that enters it, which
//   does not depend on that path. With the score state of the entering path they bound every
//   path of the subtree from above.
// - its cover (BestPathSearchCover.h): a bound on what its paths were worth for the score state
//   it was last entered with, and that state, which keeps each path's cube value with the path.
//
// A subtree that counts whole is skipped when one of those bounds is no more than the best of
// the type: none of its paths could have replaced the best (a path replaces it only when worth
// strictly more, and a bound is at least the worth before saturation, which only lowers a worth
// that could win), so the paths that are evaluated, and in what order, are those of the plain
// walk that matter: its result and its ties come out the same. The best it is held against may
// also be a floor found before the walk (findFloors): one less than the best of a short search
// of the same board, which the final best is worth at least. A skipped subtree adds its size
// to the counter, as its walk would, and its tails and the bound that skipped it to its
// parent's, which therefore still bound every path below the parent.
//
// Most subtrees met for the first time hold no path that could win, and only their size and peak
// are needed. Before one is walked, its region gives tails of its own
// (BestPathSearchRegionBound.h). When the bound from them is no more than the best, the subtree is
// only counted (BestPathSearchCount.h): the same cells entered, refused and counted as the plain
// walk, nothing scored, its own subtrees kept in a second, smaller table of sizes and peaks. What
// the parent learns of it is the region's tails and that bound. A start cell whose whole region
// loses is not walked at all, since the counter starts again at every start cell.
//
// The step below is split into helpers that are always inlined: it is the hot loop of the
// search, and a call per child would cost more than the work of most children.

#include "board/Arithmetic.h"
#include "board/BestPathSearchCount.h"
#include "board/BestPathSearchCover.h"
#include "board/BestPathSearchRegion.h"
#include "board/BestPathSearchRegionBound.h"
#include "board/BestPathSearchTable.h"
#include "board/BestPathSearchTails.h"
#include "board/BestPathSearchWalk.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>

namespace zt::pathwalk {

// The best path of one element type: cell indices, not records, so that a replacement costs a
// small copy.
struct BestOfType {
    std::int64_t worth = 0; // totalPoints + priority, the number the next path has to beat
    std::int32_t totalPoints = 0;
    std::int32_t priority = 0;
    int length = 0;
    std::array<std::int8_t, kCells> cells{};
};

namespace reuse {

// The budget of the short search that finds a floor for the best (BestPathWalker::findFloors).
constexpr int kFloorBudget = 100;
// The fewest cells of one type for which the short search is made.
constexpr int kFloorCells = 12;

// What the parent of a subtree that was counted learns of it: the bound that let it be
// counted, the tails from its region, and its counter and peak.
struct Settled {
    std::int64_t bound = 0;
    Tails tails;
    Count count{};
};

// What a walked subtree tells its parent.
struct Subtree {
    std::int32_t counter; // the counter handed back, as the plain step returns it
    std::int32_t peak;    // highest (counter + 1) checked against the limit, from the entry
    // Bounds the worth (10 x score + cube value, unsaturated) of every path of the subtree
    // that is evaluated, scored from the state the subtree was entered with: the best of the
    // evaluated paths and the bounds of the skipped subtrees.
    std::int64_t cover;
    Tails tails;
};

} // namespace reuse

class BestPathWalker : reuse::CountingWalk {
public:
    // cubeValues: the cube value of every cell, the priority of a path ending there. Only
    // element types 1 to typeCount are searched; the others have no place for a result.
    BestPathWalker(const FlatBoard& board, const std::array<std::int32_t, kCells>& cubeValues,
                   int limit, int typeCount)
        : CountingWalk(board, limit, reuse::ThreadTable()), cubeValues_(cubeValues),
          typeCount_(std::min(typeCount, 8)), regions_(board, cubeValues) {
        for (int cell = 0; cell < kCells; ++cell) {
            const int type = board.type[cell];
            if (type >= 1 && type <= 8) {
                typeCells_[static_cast<std::size_t>(type - 1)] |= std::uint64_t{1} << cell;
            }
        }
        minPriority_ = *std::min_element(cubeValues.begin(), cubeValues.end());
    }

    void Run() {
        if (limit_ <= 0) {
            return;
        }
        findFloors();
        walkEveryStart();
    }

    // The best path of element type slot + 1; length 0 when it has none of 3 or more cells.
    const BestOfType& Best(int slot) const { return bests_[static_cast<std::size_t>(slot)]; }
    // Cells the walk stepped into itself (not counted in from a known subtree): the work it
    // did, the same on every machine, by which a search for slow boards compares them.
    std::int64_t CellsWalked() const { return cellsWalked_; }
    // Of those, the cells whose paths it scored; the others it only counted, at about half the
    // cost.
    std::int64_t CellsScored() const { return cellsScored_; }

private:
    // A neighbour the step may enter, found before any is entered.
    struct Child {
        int cell;
        std::uint64_t region; // 0 for a dead end
        std::uint64_t key;
        reuse::Entry* known;
    };

    // What a neighbour inherits of the score state: the same run one longer when it carries
    // the same number, else this run closed and a new one of 1.
    struct Inherited {
        std::int64_t closedIfNew;
        std::uint32_t packedIfNew;
        std::uint32_t packedIfSame;
    };

    void walkEveryStart() {
        table_.NextSearch();
        keys_ = reuse::Keys(table_);
        for (int start = 0; start < kCells; ++start) {
            const int type = board_.type[start];
            if (type < 1 || type > typeCount_) {
                continue;
            }
            const auto slot = static_cast<std::size_t>(type - 1);
            best_ = &bests_[slot];
            floor_ = floors_[slot];
            const std::uint64_t startBit = std::uint64_t{1} << start;
            path_[0] = static_cast<std::int8_t>(start);
            const std::uint64_t region = ConnectedRegion(start, typeCells_[slot]) & ~startBit;
            const std::uint32_t packed = detail::packState(1, 1, 0);
            if (CountCells(region) >= reuse::kRegionBoundCells) {
                regions_.Prepare(typeCells_);
                if (reuse::TailsBoundOf(regions_.TailsOf(start, region), 0, packed,
                                        board_.points[start]) <= toBeat()) {
                    continue;
                }
            }
            step(start, 0, region, 0, packed);
        }
    }

    // As the plain walk's step (entry is the counter passed in; the cell is on the path, and
    // region holds the cells the path can still grow into), and it sums up the subtree.
    reuse::Subtree step(int cell, int entry, std::uint64_t region, std::int64_t closed,
                        std::uint32_t packed) {
        ++cellsWalked_;
        ++cellsScored_;
        int d = entry + 1;
        reuse::Subtree sum{0, 0, reuse::kNoWorth,
                           reuse::Tails::Single(cubeValues_[static_cast<std::size_t>(cell)])};
        const std::uint32_t length = packed & 0xff;
        const std::int64_t value = board_.points[cell];
        const Inherited inherited = inheritedFrom(closed, packed, value);
        std::array<Child, 8> children;
        const int count = findChildren(cell, region, children);
        reuse::RegionRuns runs;
        for (int i = 0; i < count; ++i) {
            sum.peak = std::max(sum.peak, d + 1 - entry);
            // The counter never falls while this cell is on the path, so the first refused
            // neighbour ends the loop.
            if (d + 1 >= limit_) {
                break;
            }
            const Child& child = children[static_cast<std::size_t>(i)];
            const int next = child.cell;
            const std::int64_t nextValue = board_.points[next];
            const bool same = nextValue == value;
            const std::int64_t nextClosed = same ? closed : inherited.closedIfNew;
            const std::uint32_t nextPacked = same ? inherited.packedIfSame : inherited.packedIfNew;
            path_[length] = static_cast<std::int8_t>(next);
            if (child.region == 0) {
                // A dead end is entered and left at once: +2, then -1.
                d += 1;
                scoreDeadEnd(sum, value, next, nextValue, nextClosed, nextPacked);
                continue;
            }
            const int childEntry = d + 1;
            reuse::Entry& known = *child.known;
            if (known.key == child.key && childEntry + known.Peak() < limit_) {
                const std::int64_t bound = boundOf(known, nextClosed, nextPacked, nextValue);
                if (bound <= toBeat()) {
                    d = takeIn(sum, entry, childEntry, {childEntry + known.size, known.Peak()},
                               bound, known.tails, value, nextValue);
                    continue;
                }
            } else if (CountCells(child.region) >= reuse::kRegionBoundCells && regions_.Pays()) {
                // Met for the first time (or too close to the limit to be skipped whole): when
                // its region alone shows that it cannot win, it is only counted.
                reuse::Settled settled;
                if (countedWhenLosing(cell, region, runs, next, childEntry, child.region, child.key,
                                      nextClosed, nextPacked, settled)) {
                    d = takeIn(sum, entry, childEntry, settled.count, settled.bound, settled.tails,
                               value, nextValue);
                    continue;
                }
            }
            const reuse::Subtree walked =
                step(next, childEntry, child.region, nextClosed, nextPacked);
            remember(known, child.key, childEntry, walked, nextClosed, nextPacked, nextValue);
            d = takeIn(sum, entry, childEntry, {walked.counter, walked.peak}, walked.cover,
                       walked.tails, value, nextValue);
        }
        sum.cover = std::max(sum.cover, evaluate(closed, packed, cell));
        sum.counter = d;
        return sum;
    }

    [[gnu::always_inline]] static Inherited inheritedFrom(std::int64_t closed, std::uint32_t packed,
                                                          std::int64_t value) {
        const std::uint32_t length = packed & 0xff;
        const std::uint32_t run = (packed >> 8) & 0xff;
        return {closed + detail::runWorth(value, run),
                detail::packState(length + 1, 1, (packed >> 16) + (run >= 3 ? 1 : 0)),
                packed + detail::packState(1, 1, 0)};
    }

    // Every neighbour's region and table slot before any is entered, so that the slots, which
    // are rarely in the cache, are fetched side by side rather than one after the other.
    // Removing the cell may have split the region, and neighbours in different parts grow into
    // different cells; `part` is the part the last neighbour lies in.
    [[gnu::always_inline]] int findChildren(int cell, std::uint64_t region,
                                            std::array<Child, 8>& children) const {
        int count = 0;
        const std::uint64_t around = board_.sameNeighbours[cell] & region;
        const bool maySplit = MaySplit(cell, around);
        std::uint64_t part = 0;
        for (std::uint64_t untried = around; untried != 0; untried &= untried - 1) {
            const int next = std::countr_zero(untried);
            const std::uint64_t nextBit = std::uint64_t{1} << next;
            Child& child = children[static_cast<std::size_t>(count++)];
            child.cell = next;
            if ((board_.sameNeighbours[next] & region) == 0) {
                child.region = 0;
                continue;
            }
            if ((part & nextBit) == 0) {
                part = maySplit ? ConnectedRegion(next, region) : region;
            }
            child.region = part & ~nextBit;
            child.key = keys_.Key(child.region, next);
            child.known = &keys_.Slot(child.key);
            __builtin_prefetch(child.known);
        }
        return count;
    }

    // The path that ends on a dead end next, which carries nextValue, the cell of this step
    // carrying value.
    [[gnu::always_inline]] void scoreDeadEnd(reuse::Subtree& sum, std::int64_t value, int next,
                                             std::int64_t nextValue, std::int64_t closed,
                                             std::uint32_t packed) {
        ++cellsWalked_;
        ++cellsScored_;
        sum.cover = std::max(sum.cover, evaluate(closed, packed, next));
        sum.tails.AddLeaf(value, nextValue, cubeValues_[static_cast<std::size_t>(next)]);
    }

    // Adds a child's subtree, entered with childEntry, to the subtree of this step, entered with
    // entry: its counter and peak, the bound on its paths' worth and its tails. Answers the
    // step's counter after it.
    [[gnu::always_inline]] static int takeIn(reuse::Subtree& sum, int entry, int childEntry,
                                             reuse::Count count, std::int64_t cover,
                                             const reuse::Tails& tails, std::int64_t value,
                                             std::int64_t childValue) {
        sum.peak = std::max(sum.peak, childEntry - entry + count.peak);
        sum.cover = std::max(sum.cover, cover);
        sum.tails.AddChild(value, childValue, tails);
        return count.counter - 1;
    }

    // Keeps a subtree walked to its end under its key, with the score state it was entered with,
    // when its peak fits the entry.
    [[gnu::always_inline]] void remember(reuse::Entry& known, std::uint64_t key, int childEntry,
                                         const reuse::Subtree& walked, std::int64_t closed,
                                         std::uint32_t packed, std::int64_t value) const {
        if (!keepsEntry(childEntry, {walked.counter, walked.peak})) {
            return;
        }
        const reuse::ScoreState state = reuse::ScoreStateOf(closed, packed, value);
        known.key = key;
        known.tails = walked.tails;
        known.cover = walked.cover;
        known.stateClosed = state.closed;
        known.size = walked.counter - childEntry;
        known.stateCombos = static_cast<std::int8_t>(state.combos);
        known.stateRunAndLength = static_cast<std::int8_t>(state.runAndLength);
        known.peakOverSize = static_cast<std::int8_t>(walked.peak - known.size);
    }

    // Counts the subtree of a child when its region shows that none of its paths can win, and
    // tells what its parent needs of it. Out of the step, whose registers it would take. A
    // child whose region is its parent's but for itself takes the runs of the parent's region
    // (parentRuns, found at the first such child of the step).
    [[gnu::noinline]] bool countedWhenLosing(int parent, std::uint64_t parentRegion,
                                             reuse::RegionRuns& parentRuns, int cell, int entry,
                                             std::uint64_t region, std::uint64_t key,
                                             std::int64_t closed, std::uint32_t packed,
                                             reuse::Settled& settled) {
        regions_.Prepare(typeCells_);
        const std::uint64_t rest = parentRegion & ~(std::uint64_t{1} << cell);
        if (region == rest) {
            if (parentRuns.combos < 0) {
                parentRuns =
                    regions_.RunsIn(parentRegion, board_.type[static_cast<std::size_t>(parent)]);
            }
            settled.tails =
                regions_.TailsOf(cell, rest, regions_.RunsWithout(parentRuns, parentRegion, cell));
        } else {
            settled.tails = regions_.TailsOf(cell, region);
        }
        settled.bound = reuse::TailsBoundOf(settled.tails, closed, packed,
                                            board_.points[static_cast<std::size_t>(cell)]);
        const bool loses = settled.bound <= toBeat();
        regions_.Worked(loses);
        if (loses) {
            settled.count = countChild(cell, entry, region, key);
        }
        return loses;
    }

    // What a path has to be worth more than to matter: the best so far, or, when it is higher,
    // one less than the best of a short search of the same board (see findFloors).
    std::int64_t toBeat() const { return std::max(best_->worth, floor_); }

    // The best of every type under a small budget. Under the full budget every start cell walks
    // the same tree in the same order, only further, so each of those paths is evaluated again
    // and the final best is worth at least as much. A path worth less than that cannot be the
    // final best nor come before it among equals, so no subtree that holds only such paths needs
    // walking, whatever the best is when the walk comes to it: the early start cells, walked
    // while the best is still low, then skip as much as the late ones.
    void findFloors() {
        floors_.fill(reuse::kNoWorth);
        int crowdest = 0;
        for (const std::uint64_t cells : typeCells_) {
            crowdest = std::max(crowdest, CountCells(cells));
        }
        // On a board without a crowded type every start cell's walk is short: a floor would
        // save less than it costs.
        if (limit_ < 2 * reuse::kFloorBudget || crowdest < reuse::kFloorCells) {
            return;
        }
        const int limit = limit_;
        limit_ = reuse::kFloorBudget;
        walkEveryStart();
        limit_ = limit;
        for (std::size_t slot = 0; slot < floors_.size(); ++slot) {
            if (bests_[slot].length > 0) {
                floors_[slot] = bests_[slot].worth - 1;
            }
            bests_[slot] = BestOfType{};
        }
    }

    // Whether a subtree entered with this counter was walked to its end with a peak the entry
    // can hold.
    bool keepsEntry(int entry, reuse::Count count) const {
        const int overSize = count.peak - (count.counter - entry);
        return entry + count.peak < limit_ && overSize >= 0 &&
               overSize <= std::numeric_limits<std::int8_t>::max();
    }

    // A bound on the worth of every path of a known subtree entered by a path with this score
    // state whose last cell, the subtree's own, carries value: the lowest of its tails' bound
    // (and first that bound's cheaper and looser form) and its cover's.
    std::int64_t boundOf(const reuse::Entry& known, std::int64_t closed, std::uint32_t packed,
                         std::int64_t value) const {
        const std::int64_t quick = reuse::QuickBoundOf(known.tails, closed, packed, value);
        if (quick <= toBeat()) {
            return quick;
        }
        return closerBoundOf(known, closed, packed, value, quick);
    }

    // The rest of boundOf, for the few subtrees the quick bound does not settle. Kept out of
    // the step, whose registers it would otherwise take: the compiler readies its values on
    // the way to the quick bound's test, spilling them for every subtree met again.
    [[gnu::noinline]] std::int64_t closerBoundOf(const reuse::Entry& known, std::int64_t closed,
                                                 std::uint32_t packed, std::int64_t value,
                                                 std::int64_t quick) const {
        const std::int64_t bound =
            std::min(quick, reuse::TailsBoundOf(known.tails, closed, packed, value));
        if (bound <= toBeat()) {
            return bound;
        }
        return std::min(bound,
                        reuse::CoverBoundOf(known, reuse::ScoreStateOf(closed, packed, value),
                                            value, minPriority_));
    }

    // Offers the path to the best of its type; answers its worth, unsaturated (kNoWorth for a
    // path too short to count). Only a worth above the best can replace it: saturation lowers
    // a worth, and a saturated negative one stays below 0, where every best starts.
    std::int64_t evaluate(std::int64_t closed, std::uint32_t packed, int last) {
        const auto length = static_cast<int>(packed & 0xff);
        if (length < 3) {
            return reuse::kNoWorth;
        }
        const std::uint32_t run = (packed >> 8) & 0xff;
        const auto combos = static_cast<std::int64_t>((packed >> 16) + (run >= 3 ? 1 : 0));
        const std::int64_t sum = closed + detail::runWorth(board_.points[last], run);
        const std::int64_t score = combos >= 2 ? sum * combos : sum;
        const std::int32_t priority = cubeValues_[static_cast<std::size_t>(last)];
        const std::int64_t worth = 10 * score + priority;
        // Most paths lose.
        if (worth <= best_->worth) {
            return worth;
        }
        const std::int32_t totalPoints = SaturateToInt32(10 * std::int64_t{SaturateToInt32(score)});
        // Strictly better only: of paths of equal worth the first one found stays.
        if (best_->worth < std::int64_t{totalPoints} + priority) {
            best_->worth = std::int64_t{totalPoints} + priority;
            best_->totalPoints = totalPoints;
            best_->priority = priority;
            best_->length = length;
            std::copy_n(path_.begin(), length, best_->cells.begin());
        }
        return worth;
    }

    const std::array<std::int32_t, kCells>& cubeValues_;
    const int typeCount_;
    reuse::RegionBound regions_;
    std::array<std::uint64_t, 8> typeCells_{};
    // The lowest cube value on the board, below every path's.
    std::int32_t minPriority_ = 0;
    std::array<BestOfType, 8> bests_{};
    BestOfType* best_ = nullptr;
    std::array<std::int64_t, 8> floors_{};
    std::int64_t floor_ = reuse::kNoWorth;
    std::array<std::int8_t, kCells> path_{};
    std::int64_t cellsScored_ = 0;
};

} // namespace zt::pathwalk
