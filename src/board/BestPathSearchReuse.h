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
// remembered under its cell and region with what the walk needs of it:
//
// - its size, the rise of the visit counter, and its peak, the highest counter it checked
//   against the limit relative to its entry. Met again with an entry counter that keeps the
//   peak below the limit, the plain walk would enter exactly the same cells and end `size`
//   higher, so adding the size accounts for it.
// - a bound on what its paths are worth: the most points along any continuation and the
//   highest cube value of a cell one may end on; a continuation has no more cells than the
//   region. With the score state of the path
//   entering it (the closed runs' sum and combos, the last run's length and number) that bounds
//   every path of the subtree from above.
// - the score state it was last met with, when every one of its paths was then shown or bounded.
//
// A subtree that counts whole may be skipped when none of its paths can replace the best of the
// type: because the bound says so, or because it is met with the score state it was met with
// before, so that each of its paths is worth what it was worth then, which was no more than the
// best then (the best only grows). A skipped path could not have replaced the best, so the
// paths that are evaluated, and in what order, are those of the plain walk that matter: its
// result and its ties come out the same.
//
// The bound needs numbers that do not shrink a path's sum as it grows; a type with a negative
// number on the board is searched with the score-state reuse only.
//
// The memory is a fixed table reused by every search of the thread; entries of earlier searches
// are told apart by a search stamp, so nothing is cleared or allocated per search. An entry
// lost to a later one in the same slot only costs a walk.

#include "board/Arithmetic.h"
#include "board/BestPathSearchRegion.h"
#include "board/BestPathSearchWalk.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>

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

constexpr int kCellBits = 6;
constexpr int kStampShift = kCells + kCellBits;
constexpr std::uint32_t kStampLimit = std::uint32_t{1} << (64 - kStampShift);
constexpr std::size_t kTableBits = 15;
constexpr std::size_t kTableSize = std::size_t{1} << kTableBits;

// The score state of a path as far as the paths below its last cell care: the sum of its runs
// that no later cell can change, their combos, and the last run's length while it is below 3.
// A run of 3 or more is a combo whatever follows, so it is counted in with the closed runs
// (ten times its number per cell) and its length no longer matters. Paths shorter than 3 are
// not evaluated, so the length counts up to 3.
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

// No path reached: below every bound, and far enough from the end of the range that adding a
// bound's terms cannot wrap.
constexpr std::int64_t kNoWorth = std::numeric_limits<std::int64_t>::min() / 4;

// What a walked subtree tells its parent.
struct Subtree {
    std::int32_t counter;     // the counter handed back, as the plain step returns it
    std::int32_t peak;        // highest (counter + 1) checked against the limit, from the entry
    std::int32_t maxLength;   // most cells of a continuation below the cell
    std::int32_t maxPriority; // highest cube value of the cell or of a cell below it
    std::int64_t maxSum;      // most points along a continuation below the cell, 0 for none
    // Bounds the worth (10 x score + cube value, unsaturated) of every path of the subtree,
    // scored from the state the subtree was entered with: the best of the evaluated paths and
    // the bounds of the skipped subtrees.
    std::int64_t cover;
};

struct Entry {
    std::uint64_t key = 0;         // region, cell and search stamp; 0 is never a key
    ScoreState state{};            // the state the subtree was last entered with
    std::int64_t cover = kNoWorth; // its cover for that state
    std::int32_t size = 0;
    std::int32_t peak = 0;
    // Capped at the 32-bit maximum: a hundred times that is more than any worth, so a capped
    // sum still bounds every path.
    std::int32_t maxSum = 0;
    std::int32_t maxPriority = 0;
    std::int32_t maxLength = 0;
};

inline std::int32_t capSum(std::int64_t sum) {
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

struct Table {
    std::unique_ptr<Entry[]> entries = std::make_unique<Entry[]>(kTableSize);
    std::uint32_t stamp = 0;

    // A new search: every entry of the last one becomes stale.
    void NextSearch() {
        if (++stamp == kStampLimit) {
            for (std::size_t i = 0; i < kTableSize; ++i) {
                entries[i] = Entry{};
            }
            stamp = 1;
        }
    }

    std::uint64_t Key(std::uint64_t region, int cell) const {
        return region | (static_cast<std::uint64_t>(cell) << kCells) |
               (static_cast<std::uint64_t>(stamp) << kStampShift);
    }

    Entry& Slot(std::uint64_t key) {
        std::uint64_t h = key * 0x9E3779B97F4A7C15ull;
        h ^= h >> 31;
        return entries[static_cast<std::size_t>(h >> (64 - kTableBits))];
    }
};

inline Table& ThreadTable() {
    thread_local Table table;
    return table;
}

} // namespace reuse

class BestPathWalker {
public:
    // cubeValues: the cube value of every cell, the priority of a path ending there. Only
    // element types 1 to typeCount are searched; the others have no place for a result.
    BestPathWalker(const FlatBoard& board, const std::array<std::int32_t, kCells>& cubeValues,
                   int limit, int typeCount)
        : board_(board), cubeValues_(cubeValues), limit_(limit), typeCount_(std::min(typeCount, 8)),
          table_(reuse::ThreadTable()) {
        for (int cell = 0; cell < kCells; ++cell) {
            const int type = board.type[cell];
            if (type >= 1 && type <= 8) {
                const auto slot = static_cast<std::size_t>(type - 1);
                typeCells_[slot] |= std::uint64_t{1} << cell;
                if (board.points[cell] < 0) {
                    boundable_[slot] = false;
                }
            }
        }
    }

    void Run() {
        if (limit_ <= 0) {
            return;
        }
        table_.NextSearch();
        for (int start = 0; start < kCells; ++start) {
            const int type = board_.type[start];
            if (type < 1 || type > typeCount_) {
                continue;
            }
            const auto slot = static_cast<std::size_t>(type - 1);
            best_ = &bests_[slot];
            bounded_ = boundable_[slot];
            const std::uint64_t startBit = std::uint64_t{1} << start;
            path_[0] = static_cast<std::int8_t>(start);
            step(start, 0, ConnectedRegion(start, typeCells_[slot]) & ~startBit, 0,
                 detail::packState(1, 1, 0));
        }
    }

    // The best path of element type slot + 1; length 0 when it has none of 3 or more cells.
    const BestOfType& Best(int slot) const { return bests_[static_cast<std::size_t>(slot)]; }
    // Cells the walk stepped into itself (not counted in from a known subtree): the work it
    // did, the same on every machine, by which a search for slow boards compares them.
    std::int64_t CellsWalked() const { return cellsWalked_; }

private:
    // As the plain walk's step (entry is the counter passed in; the cell is on the path, and
    // region holds the cells the path can still grow into), and it sums up the subtree.
    reuse::Subtree step(int cell, int entry, std::uint64_t region, std::int64_t closed,
                        std::uint32_t packed) {
        ++cellsWalked_;
        int d = entry + 1;
        reuse::Subtree sum{
            0, 0, 0, cubeValues_[static_cast<std::size_t>(cell)], 0, reuse::kNoWorth};
        const std::uint32_t length = packed & 0xff;
        const std::uint32_t run = (packed >> 8) & 0xff;
        const std::int64_t value = board_.points[cell];
        // What a neighbour inherits: the same run one longer when it carries the same number,
        // else this run closed and a new one of 1.
        const std::int64_t closedIfNew = closed + detail::runWorth(value, run);
        const std::uint32_t packedIfNew =
            detail::packState(length + 1, 1, (packed >> 16) + (run >= 3 ? 1 : 0));
        const std::uint32_t packedIfSame = packed + detail::packState(1, 1, 0);
        // The part of the region the current neighbour lies in; removing this cell may have
        // split the region, and neighbours in different parts grow into different cells.
        std::uint64_t part = 0;
        for (std::uint64_t untried = board_.sameNeighbours[cell] & region; untried != 0;
             untried &= untried - 1) {
            sum.peak = std::max(sum.peak, d + 1 - entry);
            // The counter never falls while this cell is on the path, so the first refused
            // neighbour ends the loop.
            if (d + 1 >= limit_) {
                break;
            }
            const int next = std::countr_zero(untried);
            const std::uint64_t nextBit = std::uint64_t{1} << next;
            const std::int64_t nextValue = board_.points[next];
            const bool same = nextValue == value;
            const std::int64_t nextClosed = same ? closed : closedIfNew;
            const std::uint32_t nextPacked = same ? packedIfSame : packedIfNew;
            path_[length] = static_cast<std::int8_t>(next);
            if ((board_.sameNeighbours[next] & region) == 0) {
                // A dead end is entered and left at once: +2, then -1.
                d += 1;
                ++cellsWalked_;
                sum.cover = std::max(sum.cover, evaluate(nextClosed, nextPacked, next));
                sum.maxSum = std::max(sum.maxSum, nextValue);
                sum.maxLength = std::max(sum.maxLength, 1);
                sum.maxPriority =
                    std::max(sum.maxPriority, cubeValues_[static_cast<std::size_t>(next)]);
                continue;
            }
            if ((part & nextBit) == 0) {
                part = MaySplit(cell, board_.sameNeighbours[cell] & region)
                           ? ConnectedRegion(next, region)
                           : region;
            }
            const std::uint64_t childRegion = part & ~nextBit;
            const int childEntry = d + 1;
            reuse::Subtree child;
            const std::uint64_t key = table_.Key(childRegion, next);
            reuse::Entry& known = table_.Slot(key);
            const reuse::ScoreState state = reuse::ScoreStateOf(nextClosed, nextPacked, nextValue);
            std::int64_t bound = 0;
            if (known.key == key && childEntry + known.peak < limit_ &&
                (bound = boundOf(known, state, nextValue)) <= best_->worth) {
                known.state = state;
                known.cover = bound;
                child = {childEntry + known.size, known.peak,   known.maxLength,
                         known.maxPriority,       known.maxSum, bound};
            } else {
                child = step(next, childEntry, childRegion, nextClosed, nextPacked);
                if (childEntry + child.peak < limit_) {
                    known = {key,
                             state,
                             child.cover,
                             child.counter - childEntry,
                             child.peak,
                             reuse::capSum(child.maxSum),
                             child.maxPriority,
                             child.maxLength};
                }
            }
            d = child.counter - 1;
            sum.peak = std::max(sum.peak, childEntry - entry + child.peak);
            sum.maxSum = std::max(sum.maxSum, nextValue + child.maxSum);
            sum.maxLength = std::max(sum.maxLength, 1 + child.maxLength);
            sum.maxPriority = std::max(sum.maxPriority, child.maxPriority);
            sum.cover = std::max(sum.cover, child.cover);
        }
        sum.cover = std::max(sum.cover, evaluate(closed, packed, cell));
        sum.counter = d;
        return sum;
    }

    // A bound on the worth of every path of the known subtree, entered with `state` from a
    // cell carrying `value`. Two bounds, the lower one counts:
    //
    // - From the cover of the state it was last entered with (same last run and length class):
    //   a path's sum moves by the difference of the closed sums, and its combos by the
    //   difference of the combos, each of which raises the factor by at most one. With equal
    //   combos that holds for any numbers; otherwise only for sums that cannot be negative.
    // - From the subtree alone: every cell below counts ten times its number at most, and what
    //   follows the last run holds at most one combo per 3 cells.
    std::int64_t boundOf(const reuse::Entry& known, const reuse::ScoreState& state,
                         std::int64_t value) const {
        const std::int64_t run = state.runAndLength & 3;
        // The last run's own cells while it is short, and the cells below at ten times.
        const std::int64_t openSum =
            kComboBonus * ((run < 3 ? value * run : 0) + std::int64_t{known.maxSum});
        const std::int64_t moreCombos = run < 3 ? (run + known.maxLength) / 3 : known.maxLength / 3;
        std::int64_t bound = std::numeric_limits<std::int64_t>::max();
        if (known.state.runAndLength == state.runAndLength) {
            const std::int64_t raise = std::max<std::int64_t>(0, state.closed - known.state.closed);
            const std::int64_t moreOfThem = std::max(0, state.combos - known.state.combos);
            if (state.combos == known.state.combos || bounded_) {
                const std::int64_t oldSum = known.state.closed + openSum;
                const std::int64_t oldFactor =
                    std::max<std::int64_t>(1, known.state.combos + moreCombos);
                bound = known.cover +
                        10 * (oldSum * moreOfThem + raise * oldFactor + raise * moreOfThem);
            }
        }
        if (bounded_) {
            const std::int64_t factor = std::max<std::int64_t>(1, state.combos + moreCombos);
            bound = std::min(bound, 10 * (state.closed + openSum) * factor + known.maxPriority);
        }
        return bound;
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

    const FlatBoard& board_;
    const std::array<std::int32_t, kCells>& cubeValues_;
    const int limit_;
    const int typeCount_;
    reuse::Table& table_;
    std::array<std::uint64_t, 8> typeCells_{};
    std::array<bool, 8> boundable_{true, true, true, true, true, true, true, true};
    std::array<BestOfType, 8> bests_{};
    BestOfType* best_ = nullptr;
    bool bounded_ = false;
    std::array<std::int8_t, kCells> path_{};
    std::int64_t cellsWalked_ = 0;
};

} // namespace zt::pathwalk
