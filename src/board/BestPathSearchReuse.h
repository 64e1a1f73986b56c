#pragma once

// The walk of the best-path search, with subtrees reused.
//
// On a board crowded with one colour most of the budget goes to the tails of long paths, and
// the same tail is walked again and again: two orders of the same cells that end on the same
// cell leave the same cells free, so everything below them is the same tree. When the score
// state is the same too (the closed runs' sum, their combos, the last run's length), every path
// in that tree is worth exactly what it was worth the first time.
//
// So each subtree that was walked to its end is remembered with its size and the highest
// counter it asked for. Met again, it is skipped when the counter would not reach the limit
// anywhere inside it: the plain walk would then enter exactly the same cells, and its counter
// ends up `size` higher, which is what the skip adds.
//
// Skipping the paths themselves is safe for one kind of visitor only: one that keeps, per
// element type, the best path found so far and replaces it only by a strictly better one. Every
// path of the repeated subtree was shown to it before, so it is now worth no more than the best
// of its type (the best only grows), and showing it again could not replace anything. The
// best-path search is such a visitor; the tutorial search, whose example is the last fitting
// path, is not and uses the plain walk.
//
// The outcome is the one of the plain walk of BestPathSearchWalk.h, which the tests compare it
// against. The memory is a fixed table reused by every search of the thread; entries of earlier
// searches are told apart by a search stamp, so nothing is cleared or allocated per search.
// Only nodes with enough free cells of their type are looked up or stored: below that the trees
// are too small to be worth a lookup.

#include "board/BestPathSearchWalk.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>

namespace zt::pathwalk {

namespace reuse {

// Free cells of the path's type needed before a node is looked up or stored.
constexpr int kMinFreeCells = 8;
// Smaller subtrees are not stored: walking them costs less than the lookup.
constexpr std::int32_t kMinStoredSize = 16;
constexpr std::size_t kTableBits = 15;
constexpr std::size_t kTableSize = std::size_t{1} << kTableBits;

struct Entry {
    std::uint64_t marked = 0;
    std::int64_t closed = 0;
    std::uint32_t tag = 0; // the cell and the packed score state
    std::uint32_t stamp = 0;
    std::int32_t size = 0;
    std::int32_t peak = 0;
};

struct Table {
    std::unique_ptr<Entry[]> entries = std::make_unique<Entry[]>(kTableSize);
    std::uint32_t stamp = 0;

    // A new search: every entry of the last one becomes stale.
    void NextSearch() {
        if (++stamp == 0) {
            for (std::size_t i = 0; i < kTableSize; ++i) {
                entries[i] = Entry{};
            }
            stamp = 1;
        }
    }

    Entry& Slot(std::uint64_t marked, std::int64_t closed, std::uint32_t tag) {
        std::uint64_t h = marked * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<std::uint64_t>(closed) * 0xC2B2AE3D27D4EB4Full;
        h ^= std::uint64_t{tag} * 0x165667B19E3779F9ull;
        h ^= h >> 29;
        return entries[static_cast<std::size_t>(h >> (64 - kTableBits))];
    }
};

inline Table& ThreadTable() {
    thread_local Table table;
    return table;
}

// What a finished subtree tells its parent, small enough to come back in a register. Its size
// is the counter's rise; it was cut short exactly when entry + peak reached the limit.
struct Result {
    std::int32_t counter; // the counter handed back, as the plain step returns it
    std::int32_t peak;    // highest (counter + 1) checked against the limit, from the entry
};

} // namespace reuse

// Calls visitor(const PathView&) for the paths of 3 or more cells of the plain walk, in its
// order, but for those of repeated subtrees (see above for the visitor this is right for).
template <class Visitor> class ReusingWalker {
public:
    ReusingWalker(const FlatBoard& board, int limit, Visitor& visitor)
        : board_(board), limit_(limit), visitor_(visitor), table_(reuse::ThreadTable()) {
        for (int cell = 0; cell < kCells; ++cell) {
            if (board.type[cell] > 0 && board.type[cell] <= 8) {
                ++typeCount_[static_cast<std::size_t>(board.type[cell] - 1)];
            }
        }
    }

    void Run() {
        if (limit_ <= 0) {
            return;
        }
        table_.NextSearch();
        for (int start = 0; start < kCells; ++start) {
            startType_ = board_.type[start];
            if (startType_ < 1 || startType_ > 8) {
                continue;
            }
            // Paths longer than this leave too few free cells to be worth a lookup.
            const int count = typeCount_[static_cast<std::size_t>(startType_ - 1)];
            lookLength_ = count > reuse::kMinFreeCells
                              ? static_cast<std::uint32_t>(count - reuse::kMinFreeCells)
                              : 0;
            path_[0] = static_cast<std::int8_t>(start);
            step(start, 0, std::uint64_t{1} << start, 0, detail::packState(1, 1, 0));
        }
    }

private:
    static std::uint32_t tagOf(int cell, std::uint32_t packed) {
        return static_cast<std::uint32_t>(cell) | (packed << 6);
    }

    // As the plain walk's step (entry is the counter passed in), and it sums up the subtree.
    reuse::Result step(int cell, int entry, std::uint64_t marked, std::int64_t closed,
                       std::uint32_t packed) {
        int d = entry + 1;
        int peak = 0;
        const std::uint32_t length = packed & 0xff;
        const std::uint32_t run = (packed >> 8) & 0xff;
        const std::int64_t value = board_.points[cell];
        const std::int64_t closedIfNew = closed + detail::runWorth(value, run);
        const std::uint32_t packedIfNew =
            detail::packState(length + 1, 1, (packed >> 16) + (run >= 3 ? 1 : 0));
        const std::uint32_t packedIfSame = packed + detail::packState(1, 1, 0);
        // Children have one more cell on their path.
        const bool look = length + 1 <= lookLength_;
        for (std::uint64_t untried = board_.sameNeighbours[cell] & ~marked; untried != 0;
             untried &= untried - 1) {
            peak = std::max(peak, d + 1 - entry);
            if (d + 1 >= limit_) {
                break;
            }
            const int next = std::countr_zero(untried);
            const bool same = board_.points[next] == value;
            const std::int64_t nextClosed = same ? closed : closedIfNew;
            const std::uint32_t nextPacked = same ? packedIfSame : packedIfNew;
            const std::uint64_t nextMarked = marked | (std::uint64_t{1} << next);
            path_[length] = static_cast<std::int8_t>(next);
            if ((board_.sameNeighbours[next] & ~nextMarked) == 0) {
                d += 1;
                evaluate(nextClosed, nextPacked, next);
                continue;
            }
            if (look) {
                const std::uint32_t tag = tagOf(next, nextPacked);
                reuse::Entry& known = table_.Slot(nextMarked, nextClosed, tag);
                if (known.stamp == table_.stamp && known.marked == nextMarked &&
                    known.closed == nextClosed && known.tag == tag) {
                    if (d + 1 + known.peak < limit_) {
                        peak = std::max(peak, d + 1 - entry + known.peak);
                        d += known.size;
                        continue;
                    }
                }
                const int childEntry = d + 1;
                const reuse::Result child =
                    step(next, childEntry, nextMarked, nextClosed, nextPacked);
                const std::int32_t size = child.counter - childEntry;
                if (childEntry + child.peak < limit_ && size >= reuse::kMinStoredSize) {
                    known = {nextMarked, nextClosed, tag, table_.stamp, size, child.peak};
                }
                d = child.counter - 1;
                peak = std::max(peak, childEntry - entry + child.peak);
                continue;
            }
            const int childEntry = d + 1;
            const reuse::Result child = step(next, childEntry, nextMarked, nextClosed, nextPacked);
            d = child.counter - 1;
            peak = std::max(peak, childEntry - entry + child.peak);
        }
        evaluate(closed, packed, cell);
        return {d, peak};
    }

    void evaluate(std::int64_t closed, std::uint32_t packed, int last) {
        if ((packed & 0xff) < 3) {
            return;
        }
        const std::uint32_t run = (packed >> 8) & 0xff;
        const int combos = static_cast<int>((packed >> 16) + (run >= 3 ? 1 : 0));
        const std::int64_t sum = closed + detail::runWorth(board_.points[last], run);
        visitor_(PathView{path_.data(), static_cast<int>(packed & 0xff),
                          combos >= 2 ? sum * combos : sum, combos, startType_});
    }

    const FlatBoard& board_;
    const int limit_;
    Visitor& visitor_;
    reuse::Table& table_;
    std::array<int, 8> typeCount_{};
    std::uint32_t lookLength_ = 0;
    int startType_ = 0;
    std::array<std::int8_t, kCells> path_{};
};

} // namespace zt::pathwalk
