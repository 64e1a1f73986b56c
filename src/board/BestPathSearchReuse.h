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
// - its tails (below): what its paths can add to the path that enters it, which does not depend
//   on that path. With the score state of the entering path they bound every path of the
//   subtree from above.
// - its cover: a bound on what its paths were worth for the score state it was last entered
//   with, and that state. Met again with the same run, every path is worth what it was then
//   plus the rise of the closed sum times its multiplier, and other combos move its multiplier
//   by a ratio that can be bounded (CoverWithCombos); unlike the tails, this keeps each path's
//   cube value with the path, which decides on boards with big cubes.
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
// The tails. Split a path of the subtree, which starts at the subtree's cell, into its leading
// run (the cells carrying the first cell's number, 1 or more) and the rest. The leading run
// joins the last run of the entering path; the rest starts with another number, so its runs
// are runs of the whole path whatever came before. By the leading run's length (1, 2, or 3 and
// more) the tails keep the most points the rest can add (for 3 and more, with the run's own
// ten times its number per cell in), the most combos the rest holds, and, for the subtree, the
// highest cube value of a cell a path may end on. For a path of a kind, its sum is then at most
// the entering path's closed runs, plus the joined run, plus the most points; its combos at most
// those plus the most combos; and as the multiplier of a score never falls below 1, a negative
// sum bounds its own score. So the bound holds for any numbers, negative ones included.
//
// Most subtrees met for the first time hold no path that could win, and only their size and peak
// are needed. Before one is walked, its region gives a bound of its own (regionTails): a run of
// one number lies inside one component of the cells of that number, so a component of n cells
// of the region adds at most the worth of a run of n and n / 3 combos, and a path ends on the
// region's highest cube value at best. When that bound is no more than the best, the subtree is
// only counted (countStep): the same cells entered, refused and counted as the plain walk, nothing
// scored, its own subtrees kept in a second, smaller table of sizes and peaks. What the parent
// learns of it is the region's tails and that bound. A start cell whose whole region loses is
// not walked at all, since the counter starts again at every start cell. On boards where cubes
// give nearly every region a high cube value the bound seldom settles anything, so it is tried
// only while it does (regionBoundPays).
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
constexpr std::size_t kTableBits = 14;
constexpr std::size_t kTableSize = std::size_t{1} << kTableBits;
constexpr std::size_t kCountTableBits = 15;
constexpr std::size_t kCountTableSize = std::size_t{1} << kCountTableBits;
// The smallest region worth bounding before its subtree is walked: below it, counting saves
// less than finding the bound costs.
constexpr int kRegionBoundCells = 8;
// The budget of the short search that finds a floor for the best (BestPathWalker::findFloors).
constexpr int kFloorBudget = 100;
// The fewest cells of one type for which the short search is made.
constexpr int kFloorCells = 12;

// The sum of a kind no path has. Far below any real sum (36 cells of the 32-bit maximum, ten
// times, are less than 2^40), and far enough from the end of the range that what a few dozen
// cells add to it, or ten times a score, cannot wrap it: it takes part in the sums and maxima
// like a real one and stays far below every real one, so no branch tells the two apart. The
// cell and number of a path decide the branches the walk takes, which no predictor guesses.
constexpr std::int64_t kNone = -(std::int64_t{1} << 52);

// The tails of a subtree (see the opening), by the leading run's length: index 0 for 1 cell,
// 1 for 2 cells, 2 for 3 cells or more. A kind no path has holds kNone and -1 combos, which
// stays at or below every real count when one is added.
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

// The counter and the peak of a subtree that was counted, not scored.
struct Count {
    std::int32_t counter; // as the plain step returns it
    std::int32_t peak;    // as in Subtree
};

// The cells of one element type and one number that touch one another: a run of the number
// lies inside one of them.
struct Component {
    std::uint64_t cells = 0;
    std::int64_t positiveValue = 0; // the number, or 0 when it is not above 0
};

// The cells that share one cube value; the walker keeps them highest value first.
struct PriorityLevel {
    std::uint64_t cells = 0;
    std::int32_t priority = 0;
};

// What the components add over a region: the most points and the most combos of runs.
struct RegionRuns {
    std::int64_t sum = 0;
    int combos = -1; // not found yet
};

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

// One cache line. The peak is kept as its distance from the size, which the depth of the
// subtree bounds; a subtree whose distance does not fit is not kept.
struct alignas(64) Entry {
    std::uint64_t key = 0; // region, cell and search stamp; 0 is never a key
    Tails tails;
    std::int64_t cover = kNoWorth; // its cover for the state it was last entered with
    std::int64_t stateClosed = 0;  // and that state
    std::int32_t size = 0;
    std::int8_t stateCombos = 0;
    std::int8_t stateRunAndLength = 0;
    std::int8_t peakOverSize = 0;

    std::int32_t Peak() const { return size + peakOverSize; }
};
static_assert(sizeof(Entry) == 64);

// A counted subtree is one word, so that the counting walk, which meets many more subtrees than
// the scoring walk, mostly finds them in the cache. The key (region and cell, 42 bits) is mixed
// by a multiplication that can be undone, so the slot's index holds part of it and the word
// only the rest, the tag; then come the size, the peak's distance from the size and a stamp of
// its own. A word of 0 never matches: the stamp starts at 1.
constexpr int kKeyBits = kCells + kCellBits;
constexpr std::uint64_t kKeyMask = (std::uint64_t{1} << kKeyBits) - 1;
constexpr int kTagBits = kKeyBits - static_cast<int>(kCountTableBits);
constexpr int kSizeShift = kTagBits;
constexpr std::uint64_t kSizeMask = 0xffff;
constexpr int kPeakShift = kSizeShift + 16;
constexpr std::uint64_t kPeakMask = 0x3f;
constexpr int kCountStampShift = kPeakShift + 6;
constexpr std::uint32_t kCountStampLimit = std::uint32_t{1} << (64 - kCountStampShift);
constexpr std::uint64_t kMatchMask =
    ((std::uint64_t{1} << kTagBits) - 1) | (~std::uint64_t{0} << kCountStampShift);
static_assert(kCountStampLimit >= 1024, "the count stamp wraps too often");

struct Table {
    std::unique_ptr<Entry[]> entries = std::make_unique<Entry[]>(kTableSize);
    std::unique_ptr<std::uint64_t[]> counts = std::make_unique<std::uint64_t[]>(kCountTableSize);
    std::uint32_t stamp = 0;
    std::uint32_t countStamp = 0;

    // A new search: every entry of the last one becomes stale.
    void NextSearch() {
        if (++stamp == kStampLimit) {
            std::fill_n(entries.get(), kTableSize, Entry{});
            stamp = 1;
        }
        if (++countStamp == kCountStampLimit) {
            std::fill_n(counts.get(), kCountTableSize, 0);
            countStamp = 1;
        }
    }
};

// The keys and slots of one search's entries.
class Keys {
public:
    // Where a counted subtree is kept, and the word it is kept as, but for its numbers.
    struct CountProbe {
        std::uint64_t* slot;
        std::uint64_t match;
    };

    explicit Keys(const Table& table)
        : entries_(table.entries.get()), counts_(table.counts.get()),
          stampBits_(static_cast<std::uint64_t>(table.stamp) << kStampShift),
          countStampBits_(static_cast<std::uint64_t>(table.countStamp) << kCountStampShift) {}

    std::uint64_t Key(std::uint64_t region, int cell) const {
        return region | (static_cast<std::uint64_t>(cell) << kCells) | stampBits_;
    }

    Entry& Slot(std::uint64_t key) const {
        std::uint64_t h = key * 0x9E3779B97F4A7C15ull;
        h ^= h >> 31;
        return entries_[static_cast<std::size_t>(h >> (64 - kTableBits))];
    }

    CountProbe CountSlot(std::uint64_t key) const {
        const std::uint64_t mixed = ((key & kKeyMask) * 0x9E3779B97F4A7C15ull) & kKeyMask;
        return {&counts_[static_cast<std::size_t>(mixed >> kTagBits)],
                (mixed & ((std::uint64_t{1} << kTagBits) - 1)) | countStampBits_};
    }

private:
    Entry* entries_;
    std::uint64_t* counts_;
    std::uint64_t stampBits_;
    std::uint64_t countStampBits_;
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
                prepareRegions();
                if (tailsBoundOf(regionTails(start, region), 0, packed, board_.points[start]) <=
                    toBeat()) {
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
        const std::uint32_t run = (packed >> 8) & 0xff;
        const std::int64_t value = board_.points[cell];
        // What a neighbour inherits: the same run one longer when it carries the same number,
        // else this run closed and a new one of 1.
        const std::int64_t closedIfNew = closed + detail::runWorth(value, run);
        const std::uint32_t packedIfNew =
            detail::packState(length + 1, 1, (packed >> 16) + (run >= 3 ? 1 : 0));
        const std::uint32_t packedIfSame = packed + detail::packState(1, 1, 0);
        // First every neighbour's region and table slot, so that the slots, which are rarely
        // in the cache, are fetched side by side rather than one after the other. Removing this
        // cell may have split the region, and neighbours in different parts grow into different
        // cells; `part` is the part the last neighbour lies in.
        struct Child {
            int cell;
            std::uint64_t region; // 0 for a dead end
            std::uint64_t key;
            reuse::Entry* known;
        };
        std::array<Child, 8> children;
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
            const std::int64_t nextClosed = same ? closed : closedIfNew;
            const std::uint32_t nextPacked = same ? packedIfSame : packedIfNew;
            path_[length] = static_cast<std::int8_t>(next);
            if (child.region == 0) {
                // A dead end is entered and left at once: +2, then -1.
                d += 1;
                ++cellsWalked_;
                ++cellsScored_;
                sum.cover = std::max(sum.cover, evaluate(nextClosed, nextPacked, next));
                sum.tails.AddLeaf(value, nextValue, cubeValues_[static_cast<std::size_t>(next)]);
                continue;
            }
            const int childEntry = d + 1;
            reuse::Entry& known = *child.known;
            const bool fits = known.key == child.key && childEntry + known.Peak() < limit_;
            if (fits) {
                const std::int64_t bound = boundOf(known, nextClosed, nextPacked, nextValue);
                if (bound <= toBeat()) {
                    d = childEntry + known.size - 1;
                    sum.peak = std::max(sum.peak, childEntry - entry + known.Peak());
                    sum.cover = std::max(sum.cover, bound);
                    sum.tails.AddChild(value, nextValue, known.tails);
                    continue;
                }
            } else if (CountCells(child.region) >= reuse::kRegionBoundCells && regionBoundPays()) {
                // Met for the first time (or too close to the limit to be skipped whole): when
                // its region alone shows that it cannot win, it is only counted.
                reuse::Settled settled;
                if (countedWhenLosing(cell, region, runs, next, childEntry, child.region, child.key,
                                      nextClosed, nextPacked, settled)) {
                    d = settled.count.counter - 1;
                    sum.peak = std::max(sum.peak, childEntry - entry + settled.count.peak);
                    sum.cover = std::max(sum.cover, settled.bound);
                    sum.tails.AddChild(value, nextValue, settled.tails);
                    continue;
                }
            }
            const reuse::Subtree walked =
                step(next, childEntry, child.region, nextClosed, nextPacked);
            if (keepsEntry(childEntry, {walked.counter, walked.peak})) {
                const reuse::ScoreState state =
                    reuse::ScoreStateOf(nextClosed, nextPacked, nextValue);
                known.key = child.key;
                known.tails = walked.tails;
                known.cover = walked.cover;
                known.stateClosed = state.closed;
                known.size = walked.counter - childEntry;
                known.stateCombos = static_cast<std::int8_t>(state.combos);
                known.stateRunAndLength = static_cast<std::int8_t>(state.runAndLength);
                known.peakOverSize = static_cast<std::int8_t>(walked.peak - known.size);
            }
            d = walked.counter - 1;
            sum.peak = std::max(sum.peak, childEntry - entry + walked.peak);
            sum.cover = std::max(sum.cover, walked.cover);
            sum.tails.AddChild(value, nextValue, walked.tails);
        }
        sum.cover = std::max(sum.cover, evaluate(closed, packed, cell));
        sum.counter = d;
        return sum;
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
        prepareRegions();
        const std::uint64_t rest = parentRegion & ~(std::uint64_t{1} << cell);
        if (region == rest) {
            if (parentRuns.combos < 0) {
                parentRuns = runsIn(parentRegion, board_.type[static_cast<std::size_t>(parent)]);
            }
            settled.tails = regionTails(cell, rest, runsWithout(parentRuns, parentRegion, cell));
        } else {
            settled.tails = regionTails(cell, region);
        }
        settled.bound = tailsBoundOf(settled.tails, closed, packed,
                                     board_.points[static_cast<std::size_t>(cell)]);
        const bool loses = settled.bound <= toBeat();
        regionBoundWorked(loses);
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

    // Whether to try the region bound on a subtree met for the first time. On boards where big
    // cubes give every region a high cube value, it almost never settles one, and then it only
    // costs; so it is tried while it settles at least about one subtree in five, and now and
    // then even when it has not lately, since the best rises as the search goes on.
    bool regionBoundPays() { return regionBoundCredit_ > 0 || (++regionBoundSkipped_ & 15) == 0; }

    void regionBoundWorked(bool settled) {
        regionBoundCredit_ =
            settled ? std::min(regionBoundCredit_ + 4, 64) : regionBoundCredit_ - 1;
    }

    // Whether a subtree entered with this counter was walked to its end with a peak the entry
    // can hold.
    bool keepsEntry(int entry, reuse::Count count) const {
        const int overSize = count.peak - (count.counter - entry);
        return entry + count.peak < limit_ && overSize >= 0 &&
               overSize <= std::numeric_limits<std::int8_t>::max();
    }

    // A counted subtree met again: its counter and peak from its word, when the word is its own
    // and the peak stays below the limit from this entry.
    bool countKnown(const reuse::Keys::CountProbe& probe, int entry, reuse::Count& count) const {
        const std::uint64_t word = *probe.slot;
        if ((word & reuse::kMatchMask) != probe.match) {
            return false;
        }
        const auto size = static_cast<int>((word >> reuse::kSizeShift) & reuse::kSizeMask);
        const int peak = size + static_cast<int>((word >> reuse::kPeakShift) & reuse::kPeakMask);
        if (entry + peak >= limit_) {
            return false;
        }
        count = {entry + size, peak};
        return true;
    }

    // Keeps a subtree walked to its end, when its numbers fit a word.
    void keep(const reuse::Keys::CountProbe& probe, int entry, reuse::Count count) const {
        const auto size = static_cast<std::uint64_t>(count.counter - entry);
        const int overSize = count.peak - (count.counter - entry);
        if (entry + count.peak < limit_ && size <= reuse::kSizeMask && overSize >= 0 &&
            static_cast<std::uint64_t>(overSize) <= reuse::kPeakMask) {
            *probe.slot = probe.match | (size << reuse::kSizeShift) |
                          (static_cast<std::uint64_t>(overSize) << reuse::kPeakShift);
        }
    }

    // The counter and the peak of the plain walk below a child none of whose paths can win.
    reuse::Count countChild(int cell, int entry, std::uint64_t region, std::uint64_t key) {
        const reuse::Keys::CountProbe probe = keys_.CountSlot(key);
        reuse::Count count{};
        if (!countKnown(probe, entry, count)) {
            count = countStep(cell, entry, region);
            keep(probe, entry, count);
        }
        return count;
    }

    // As step, for a subtree none of whose paths can win: the same cells entered, refused and
    // counted, nothing scored. One pass over the neighbours, each child's word read as it comes:
    // the words are small enough to be in the cache, and a second pass over the children costs
    // more in branches than prefetching saves.
    reuse::Count countStep(int cell, int entry, std::uint64_t region) {
        ++cellsWalked_;
        const std::uint64_t around = board_.sameNeighbours[cell] & region;
        const bool maySplit = MaySplit(cell, around);
        std::uint64_t part = 0;
        int d = entry + 1;
        int peak = 0;
        for (std::uint64_t untried = around; untried != 0; untried &= untried - 1) {
            peak = std::max(peak, d + 1 - entry);
            if (d + 1 >= limit_) {
                break;
            }
            const int next = std::countr_zero(untried);
            const std::uint64_t nextBit = std::uint64_t{1} << next;
            if ((board_.sameNeighbours[next] & region) == 0) {
                d += 1;
                ++cellsWalked_;
                continue;
            }
            if ((part & nextBit) == 0) {
                part = maySplit ? ConnectedRegion(next, region) : region;
            }
            const std::uint64_t childRegion = part & ~nextBit;
            const int childEntry = d + 1;
            const reuse::Count counted =
                countChild(next, childEntry, childRegion, keys_.Key(childRegion, next));
            d = counted.counter - 1;
            peak = std::max(peak, childEntry - entry + counted.peak);
        }
        return {d, peak};
    }

    // No branch on the numbers: the loop runs over every component of the type.
    reuse::RegionRuns runsIn(std::uint64_t region, int type) const {
        reuse::RegionRuns runs{0, 0};
        for (int i = firstComponent_[static_cast<std::size_t>(type - 1)];
             i < firstComponent_[static_cast<std::size_t>(type)]; ++i) {
            const reuse::Component& component = components_[static_cast<std::size_t>(i)];
            const int n = CountCells(component.cells & region);
            runs.sum += runBound(component.positiveValue, n);
            runs.combos += n / 3;
        }
        return runs;
    }

    // Tails that hold for every path below cell, whatever entered it, from its region alone (see
    // the opening).
    reuse::Tails regionTails(int cell, std::uint64_t region) const {
        return regionTails(cell, region,
                           runsIn(region, board_.type[static_cast<std::size_t>(cell)]));
    }

    // The same, with the runs of the region known. The rest of a path may come back to the cell's
    // own component for runs of its number; the leading run takes cells of that component only.
    reuse::Tails regionTails(int cell, std::uint64_t region, reuse::RegionRuns runs) const {
        const reuse::Component& own =
            components_[static_cast<std::size_t>(componentOf_[static_cast<std::size_t>(cell)])];
        const int ownCells = CountCells(own.cells & region);
        const std::int64_t others = runs.sum - runBound(own.positiveValue, ownCells);
        const int otherCombos = runs.combos - ownCells / 3;
        // The highest cube value a path may end on: the first level, from the top, that the cell
        // or its region touches; the cell is on one of them.
        const std::uint64_t ends = region | (std::uint64_t{1} << cell);
        const reuse::PriorityLevel* level = priorityLevels_.data();
        while ((level->cells & ends) == 0) {
            ++level;
        }
        reuse::Tails tails;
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
    reuse::RegionRuns runsWithout(reuse::RegionRuns runs, std::uint64_t region, int cell) const {
        const reuse::Component& own =
            components_[static_cast<std::size_t>(componentOf_[static_cast<std::size_t>(cell)])];
        const int n = CountCells(own.cells & region);
        runs.sum += runBound(own.positiveValue, n - 1) - runBound(own.positiveValue, n);
        runs.combos += (n - 1) / 3 - n / 3;
        return runs;
    }

    // The most that runs of a number of at least 0 can add on n cells.
    static std::int64_t runBound(std::int64_t positiveValue, int n) {
        return positiveValue * n * (n >= 3 ? kComboBonus : 1);
    }

    // What the region bound needs of the board, found when it is first asked for: a board
    // whose groups are all small never needs it.
    void prepareRegions() {
        if (!regionsReady_) {
            findComponents();
            findPriorityLevels();
            regionsReady_ = true;
        }
    }

    void findComponents() {
        int count = 0;
        for (std::size_t slot = 0; slot < 8; ++slot) {
            firstComponent_[slot] = static_cast<std::int8_t>(count);
            for (std::uint64_t left = typeCells_[slot]; left != 0; ++count) {
                const int seed = std::countr_zero(left);
                const std::int64_t value = board_.points[static_cast<std::size_t>(seed)];
                std::uint64_t sameValue = 0;
                for (std::uint64_t cells = left; cells != 0; cells &= cells - 1) {
                    const int cell = std::countr_zero(cells);
                    if (board_.points[static_cast<std::size_t>(cell)] == value) {
                        sameValue |= std::uint64_t{1} << cell;
                    }
                }
                reuse::Component& component = components_[static_cast<std::size_t>(count)];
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

    // A bound on the worth of every path of a known subtree entered by a path with this score
    // state whose last cell, the subtree's own, carries value; the lowest of three:
    //
    // - tailsBoundOf, and first its cheaper and looser form quickBoundOf;
    // - from the cover of the state it was last entered with, when that had the same run and
    //   length class and the same combos: then every path's sum moves by the same difference
    //   of the closed sums, and its multiplier, which is never below 1 and at most the combos
    //   of the state plus the most the tails add, stays. This one also holds a path's cube
    //   value to the path, where the tails only know the highest one of the subtree.
    std::int64_t boundOf(const reuse::Entry& known, std::int64_t closed, std::uint32_t packed,
                         std::int64_t value) const {
        const std::int64_t quick = quickBoundOf(known.tails, closed, packed, value);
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
        std::int64_t bound = std::min(quick, tailsBoundOf(known.tails, closed, packed, value));
        if (bound <= toBeat()) {
            return bound;
        }
        const reuse::ScoreState state = reuse::ScoreStateOf(closed, packed, value);
        if (known.stateRunAndLength == state.runAndLength) {
            const std::int64_t moreCombos = 1 + std::int64_t{known.tails.maxCombos};
            const std::int64_t raise = std::max<std::int64_t>(0, state.closed - known.stateClosed);
            const std::int64_t moved =
                reuse::CoverWithCombos(known.cover, known.stateCombos, state.combos, moreCombos,
                                       known.tails.maxPriority, minPriority_);
            bound = std::min(
                bound, moved + 10 * raise * std::max<std::int64_t>(1, state.combos + moreCombos));
        } else if ((known.stateRunAndLength >> 2) == (state.runAndLength >> 2) &&
                   known.stateRunAndLength >= 0) {
            bound = std::min(bound, coverAcrossRuns(known, state, value));
        }
        return bound;
    }

    // The cover of a known subtree for an entering path with another run class (and the same
    // length class). A path below splits into the cells that join the entering run (0, 1, or 2
    // and more beyond the subtree's own cell) and the rest, which adds the same sum and combos
    // whatever entered it; the joined cells add what the entering run makes of them. So for
    // each kind of path the tails hold, the cover moves by the change in the joined run's worth
    // and combo, as for another closed sum and other combos.
    std::int64_t coverAcrossRuns(const reuse::Entry& known, const reuse::ScoreState& state,
                                 std::int64_t value) const {
        const int wasRun = known.stateRunAndLength & 3;
        const int run = state.runAndLength & 3;
        const std::int64_t moreCombos = std::int64_t{known.tails.maxCombos};
        std::int64_t bound = std::numeric_limits<std::int64_t>::min();
        for (int kind = 0; kind < 3; ++kind) {
            if (known.tails.combos[static_cast<std::size_t>(kind)] < 0) {
                continue; // no path of this kind
            }
            const JoinedRun before = joinedRun(wasRun, kind, value);
            const JoinedRun now = joinedRun(run, kind, value);
            const std::int64_t was = known.stateCombos + before.combo;
            const std::int64_t combos = state.combos + now.combo;
            const std::int64_t raise = std::max<std::int64_t>(
                0, state.closed + now.worth - known.stateClosed - before.worth);
            const std::int64_t moved = reuse::CoverWithCombos(
                known.cover, was, combos, moreCombos, known.tails.maxPriority, minPriority_);
            bound = std::max(bound,
                             moved + 10 * raise * std::max<std::int64_t>(1, combos + moreCombos));
        }
        return bound;
    }

    // What the cells that join an entering run of a run class (1, 2, or 3 for 3 and more, then
    // already counted in the closed sum) add: `extra` more cells of its number, 2 standing for 2
    // and more, which all add the same ten times their number once the run has 3.
    struct JoinedRun {
        std::int64_t worth;
        int combo;
    };
    static JoinedRun joinedRun(int runClass, int extra, std::int64_t value) {
        if (runClass >= 3) {
            return {kComboBonus * value * extra, 0};
        }
        const int length = runClass + extra;
        return {detail::runWorth(value, static_cast<std::uint32_t>(length)), length >= 3 ? 1 : 0};
    }

    // A looser bound than tailsBoundOf, and cheaper; most subtrees met again lose by far. Every
    // kind's joined run adds at most ten times its number for each of the entering run's cells
    // and one more (nothing when the number is negative), and one combo; then the most points
    // and the most combos of any kind.
    static std::int64_t quickBoundOf(const reuse::Tails& tails, std::int64_t closed,
                                     std::uint32_t packed, std::int64_t value) {
        const std::int64_t run = (packed >> 8) & 0xff;
        const std::int64_t joined = value >= 0 ? kComboBonus * value * (run + 1) : 0;
        const std::int64_t sum =
            closed + joined + std::max({tails.sum[0], tails.sum[1], tails.sum[2]});
        const std::int64_t factor = (packed >> 16) + 1 + tails.maxCombos;
        return (sum >= 0 && factor >= 2 ? 10 * sum * factor : 10 * sum) + tails.maxPriority;
    }

    // A bound on the worth (10 x score + cube value, unsaturated) of every path of a subtree
    // with these tails, entered by a path with this score state whose last cell, the subtree's
    // own, carries value (see the opening).
    static std::int64_t tailsBoundOf(const reuse::Tails& tails, std::int64_t closed,
                                     std::uint32_t packed, std::int64_t value) {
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
    int limit_; // lowered only while findFloors runs its short search
    const int typeCount_;
    reuse::Table& table_;
    reuse::Keys keys_{table_};
    std::array<std::uint64_t, 8> typeCells_{};
    // The components of every element type, type t's from firstComponent_[t - 1] on.
    std::array<reuse::Component, kCells> components_{};
    std::array<std::int8_t, 9> firstComponent_{};
    std::array<std::int8_t, kCells> componentOf_{};
    std::array<reuse::PriorityLevel, kCells> priorityLevels_{};
    bool regionsReady_ = false;
    // The lowest cube value on the board, below every path's.
    std::int32_t minPriority_ = 0;
    std::array<BestOfType, 8> bests_{};
    BestOfType* best_ = nullptr;
    std::array<std::int64_t, 8> floors_{};
    std::int64_t floor_ = reuse::kNoWorth;
    std::array<std::int8_t, kCells> path_{};
    std::int64_t cellsWalked_ = 0;
    std::int64_t cellsScored_ = 0;
    int regionBoundCredit_ = 16;
    unsigned regionBoundSkipped_ = 0;
};

} // namespace zt::pathwalk
