#pragma once

// Where the subtree reuse of BestPathSearchReuse.h remembers the subtrees it walked: a table of
// scored subtrees, one cache line each, and a second, smaller table of counted ones, one word
// each. Both are fixed and reused by every search of the thread; entries of earlier searches
// are told apart by a search stamp, so nothing is cleared or allocated per search. An entry
// lost to a later one in the same slot only costs a walk.

#include "board/BestPathSearchTails.h"
#include "board/BestPathSearchWalk.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace zt::pathwalk::reuse {

constexpr int kCellBits = 6;
constexpr int kStampShift = kCells + kCellBits;
constexpr std::uint32_t kStampLimit = std::uint32_t{1} << (64 - kStampShift);
constexpr std::size_t kTableBits = 14;
constexpr std::size_t kTableSize = std::size_t{1} << kTableBits;
constexpr std::size_t kCountTableBits = 15;
constexpr std::size_t kCountTableSize = std::size_t{1} << kCountTableBits;

// A scored subtree, in one cache line. The peak is kept as its distance from the size, which
// the depth of the subtree bounds; a subtree whose distance does not fit is not kept.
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

} // namespace zt::pathwalk::reuse
