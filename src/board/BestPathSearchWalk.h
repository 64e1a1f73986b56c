#pragma once

// The path enumeration behind the best-path and the tutorial searches.
//
// Both searches walk the same tree (the tutorial search with this walk as it stands, the
// best-path search with the subtree reuse of BestPathSearchReuse.h on top): from every start cell
// in row-major order, depth first, every simple path through 8-neighbours of the start cell's exact
// element type, neighbours tried in the order up-left, up, up-right, left, right, down-left, down,
// down-right, and each path handed to the caller after all of its extensions (post-order). A visit
// counter bounds the work per start cell; its rules are those of the recursive step it replaces:
//
//     step(cell, d):  if d >= limit: return d
//                     mark cell; d += 1; append cell
//                     for each unmarked same-type neighbour n: d = step(n, d + 1) - 1
//                     unmark cell; evaluate the path; drop its last cell
//                     return d
//
// so a child is entered when its parent's counter plus one is below the limit, entering adds 2,
// and returning to the parent takes 1 back. The counter never falls while a cell is on the
// path, so the first refused neighbour ends the loop over the others.
//
// The walk runs on a flat copy of the board (types, numbers and same-type neighbour masks) with
// no allocation, and keeps the path score up to date as the path grows:
// the score only depends on the maximal runs of equal numbers, and a new cell either extends
// the last run or closes it.
//
// Neighbour order equals increasing cell index (row * 6 + column), so the lowest set bit of a
// mask is always the next neighbour to try.

#include "board/MatrixData.h"

#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>

namespace zt::pathwalk {

constexpr int kRows = 6;
constexpr int kCols = 6;
constexpr int kCells = kRows * kCols;
constexpr std::int64_t kComboBonus = 10;

struct FlatBoard {
    std::array<int, kCells> type{};
    std::array<std::int64_t, kCells> points{};
    // Bit n set when cell n touches the cell and holds exactly the same element type.
    std::array<std::uint64_t, kCells> sameNeighbours{};
};

// Fills sameNeighbours from type. Type 0 (an empty cell, or anything that is not an element
// type) has no neighbours and starts nothing.
inline void ConnectNeighbours(FlatBoard& board) {
    for (int cell = 0; cell < kCells; ++cell) {
        std::uint64_t mask = 0;
        const int row = cell / kCols;
        const int col = cell % kCols;
        if (board.type[cell] != 0) {
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    const int r = row + dr;
                    const int c = col + dc;
                    if ((dr != 0 || dc != 0) && r >= 0 && r < kRows && c >= 0 && c < kCols &&
                        board.type[r * kCols + c] == board.type[cell]) {
                        mask |= std::uint64_t{1} << (r * kCols + c);
                    }
                }
            }
        }
        board.sameNeighbours[cell] = mask;
    }
}

// The flat copy of a board grid the walk runs on.
inline FlatBoard Flatten(const MatrixData::ElementMatrix& grid) {
    FlatBoard board;
    for (int cell = 0; cell < kCells; ++cell) {
        const ElementData& record = grid[cell / kCols][cell % kCols];
        board.type[cell] =
            MatrixData::IsNormalElementType(record.ElementType) ? record.ElementType : 0;
        board.points[cell] = record.Points;
    }
    ConnectNeighbours(board);
    return board;
}

// What a visitor is told about the path now being evaluated.
struct PathView {
    const std::int8_t* cells; // cell indices, start first
    int length;
    std::int64_t score; // the path score, combos included
    int combos;         // maximal runs of 3 or more equal numbers
    int startType;      // element type of every cell of the path
};

namespace detail {

inline std::int64_t runWorth(std::int64_t value, std::uint32_t length) {
    return length >= 3 ? value * kComboBonus * length : value * length;
}

// The score state of the path up to a cell travels in two numbers: the sum the closed runs add,
// and a packed word of the path length (bits 0-7), the length of the last run, which ends at the
// cell (bits 8-15), and the number of closed runs that are combos (bits 16-23). Small arguments
// stay in registers through the recursion.
constexpr std::uint32_t packState(std::uint32_t length, std::uint32_t run, std::uint32_t combos) {
    return length | (run << 8) | (combos << 16);
}

template <class Visitor> class Walker {
public:
    Walker(const FlatBoard& board, int limit, Visitor& visitor)
        : board_(board), limit_(limit), visitor_(visitor) {}

    void Run() {
        if (limit_ <= 0) {
            return;
        }
        for (int start = 0; start < kCells; ++start) {
            startType_ = board_.type[start];
            if (startType_ == 0) {
                continue;
            }
            path_[0] = static_cast<std::int8_t>(start);
            step(start, 0, std::uint64_t{1} << start, 0, packState(1, 1, 0));
        }
    }

private:
    // The cell is already marked and on the path; its counter d is below the limit.
    int step(int cell, int d, std::uint64_t marked, std::int64_t closed, std::uint32_t packed) {
        d += 1;
        const std::uint32_t length = packed & 0xff;
        const std::uint32_t run = (packed >> 8) & 0xff;
        const std::int64_t value = board_.points[cell];
        // What a neighbour inherits: the same run one longer when it carries the same number,
        // else this run closed and a new one of 1.
        const std::int64_t closedIfNew = closed + runWorth(value, run);
        const std::uint32_t packedIfNew =
            packState(length + 1, 1, (packed >> 16) + (run >= 3 ? 1 : 0));
        const std::uint32_t packedIfSame = packed + packState(1, 1, 0);
        // The counter never falls while this cell is on the path, so the first refused
        // neighbour ends the loop.
        for (std::uint64_t untried = board_.sameNeighbours[cell] & ~marked;
             untried != 0 && d + 1 < limit_; untried &= untried - 1) {
            const int next = std::countr_zero(untried);
            const bool same = board_.points[next] == value;
            const std::int64_t nextClosed = same ? closed : closedIfNew;
            const std::uint32_t nextPacked = same ? packedIfSame : packedIfNew;
            const std::uint64_t nextMarked = marked | (std::uint64_t{1} << next);
            path_[length] = static_cast<std::int8_t>(next);
            if ((board_.sameNeighbours[next] & ~nextMarked) == 0) {
                // A dead end is entered and left at once: +2, then -1.
                d += 1;
                evaluate(nextClosed, nextPacked, board_.points[next]);
                continue;
            }
            d = step(next, d + 1, nextMarked, nextClosed, nextPacked) - 1;
        }
        evaluate(closed, packed, value);
        return d;
    }

    void evaluate(std::int64_t closed, std::uint32_t packed, std::int64_t lastValue) {
        if ((packed & 0xff) < 3) {
            return;
        }
        const std::uint32_t run = (packed >> 8) & 0xff;
        const int combos = static_cast<int>((packed >> 16) + (run >= 3 ? 1 : 0));
        const std::int64_t sum = closed + runWorth(lastValue, run);
        visitor_(PathView{path_.data(), static_cast<int>(packed & 0xff),
                          combos >= 2 ? sum * combos : sum, combos, startType_});
    }

    const FlatBoard& board_;
    const int limit_;
    Visitor& visitor_;
    int startType_ = 0;
    std::array<std::int8_t, kCells> path_{};
};

} // namespace detail

// Calls visitor(const PathView&) for every path of 3 or more cells the walk evaluates, in the
// order of evaluation. (Shorter paths are evaluated too, but no search has a use for them.)
template <class Visitor> void WalkPaths(const FlatBoard& board, int limit, Visitor&& visitor) {
    detail::Walker<std::remove_reference_t<Visitor>> walker(board, limit, visitor);
    walker.Run();
}

} // namespace zt::pathwalk
