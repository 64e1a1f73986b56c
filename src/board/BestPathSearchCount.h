#pragma once

// The counting walk of the best-path search: below a child none of whose paths can win, the
// same cells entered, refused and counted as the plain walk of BestPathSearchWalk.h, nothing
// scored, its own subtrees kept in the table of counted subtrees (BestPathSearchTable.h). It
// holds what the scoring walk of BestPathSearchReuse.h shares with it: the board, the budget,
// the table and the cells walked.

#include "board/BestPathSearchRegion.h"
#include "board/BestPathSearchTable.h"
#include "board/BestPathSearchWalk.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace zt::pathwalk::reuse {

// The counter and the peak of a subtree that was counted, not scored.
struct Count {
    std::int32_t counter; // as the plain step returns it
    std::int32_t peak;    // highest (counter + 1) checked against the limit, from the entry
};

class CountingWalk {
protected:
    CountingWalk(const FlatBoard& board, int limit, Table& table)
        : board_(board), limit_(limit), table_(table), keys_(table) {}

    // The counter and the peak of the plain walk below a child none of whose paths can win.
    Count countChild(int cell, int entry, std::uint64_t region, std::uint64_t key) {
        const Keys::CountProbe probe = keys_.CountSlot(key);
        Count count{};
        if (!countKnown(probe, entry, count)) {
            count = countStep(cell, entry, region);
            keep(probe, entry, count);
        }
        return count;
    }

    const FlatBoard& board_;
    int limit_; // lowered only while the scoring walk runs its short search for floors
    Table& table_;
    Keys keys_; // of table_'s entries for the search under way
    std::int64_t cellsWalked_ = 0;

private:
    // A counted subtree met again: its counter and peak from its word, when the word is its own
    // and the peak stays below the limit from this entry.
    bool countKnown(const Keys::CountProbe& probe, int entry, Count& count) const {
        const std::uint64_t word = *probe.slot;
        if ((word & kMatchMask) != probe.match) {
            return false;
        }
        const auto size = static_cast<int>((word >> kSizeShift) & kSizeMask);
        const int peak = size + static_cast<int>((word >> kPeakShift) & kPeakMask);
        if (entry + peak >= limit_) {
            return false;
        }
        count = {entry + size, peak};
        return true;
    }

    // Keeps a subtree walked to its end, when its numbers fit a word.
    void keep(const Keys::CountProbe& probe, int entry, Count count) const {
        const auto size = static_cast<std::uint64_t>(count.counter - entry);
        const int overSize = count.peak - (count.counter - entry);
        if (entry + count.peak < limit_ && size <= kSizeMask && overSize >= 0 &&
            static_cast<std::uint64_t>(overSize) <= kPeakMask) {
            *probe.slot = probe.match | (size << kSizeShift) |
                          (static_cast<std::uint64_t>(overSize) << kPeakShift);
        }
    }

    // As the scoring walk's step, for a subtree none of whose paths can win. One pass over the
    // neighbours, each child's word read as it comes: the words are small enough to be in the
    // cache, and a second pass over the children costs more in branches than prefetching saves.
    Count countStep(int cell, int entry, std::uint64_t region) {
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
            const Count counted =
                countChild(next, childEntry, childRegion, keys_.Key(childRegion, next));
            d = counted.counter - 1;
            peak = std::max(peak, childEntry - entry + counted.peak);
        }
        return {d, peak};
    }
};

} // namespace zt::pathwalk::reuse
