#pragma once

// The path enumeration behind the best-path and the tutorial searches.
//
// Both searches walk the same tree: from every start cell in row-major order, depth first, every
// simple path through 8-neighbours of the start cell's exact element type, neighbours tried in
// the order up-left, up, up-right, left, right, down-left, down, down-right, and each path
// handed to the caller after all of its extensions (post-order). A visit counter bounds the work
// per start cell; its rules are those of the recursive step it replaces:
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
// an explicit stack and no allocation, and keeps the path score up to date as the path grows:
// the score only depends on the maximal runs of equal numbers, and a new cell either extends
// the last run or closes it.
//
// Neighbour order equals increasing cell index (row * 6 + column), so the lowest set bit of a
// mask is always the next neighbour to try.

#include "board/MatrixData.h"

#include <array>
#include <bit>
#include <cstdint>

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

// What the path up to a cell adds: the closed runs before the last one, and the last run, which
// ends at the cell.
struct RunState {
    std::int64_t closedSum;
    std::int32_t closedCombos;
    std::int32_t runLength;
};

struct Frame {
    std::uint64_t untried; // same-type neighbours not yet tried from this cell
    RunState run;
};

inline std::int64_t runWorth(std::int64_t value, std::int32_t length) {
    return length >= 3 ? value * kComboBonus * length : value * length;
}

inline RunState extend(const RunState& run, std::int64_t lastValue, std::int64_t nextValue) {
    if (nextValue == lastValue) {
        return {run.closedSum, run.closedCombos, run.runLength + 1};
    }
    return {run.closedSum + runWorth(lastValue, run.runLength),
            run.closedCombos + (run.runLength >= 3 ? 1 : 0), 1};
}

template <class Visitor>
inline void evaluate(const std::int8_t* path, int length, const RunState& run,
                     std::int64_t lastValue, int startType, Visitor& visitor) {
    const int combos = run.closedCombos + (run.runLength >= 3 ? 1 : 0);
    const std::int64_t sum = run.closedSum + runWorth(lastValue, run.runLength);
    visitor(PathView{path, length, combos >= 2 ? sum * combos : sum, combos, startType});
}

} // namespace detail

// Calls visitor(const PathView&) for every path the walk evaluates, paths of 1 and 2 cells
// included (the visitors ignore them, but they count in the order of evaluation).
template <class Visitor> void WalkPaths(const FlatBoard& board, int limit, Visitor&& visitor) {
    std::array<detail::Frame, kCells> stack;
    std::array<std::int8_t, kCells> path;
    for (int start = 0; start < kCells; ++start) {
        const int startType = board.type[start];
        if (startType == 0 || limit <= 0) {
            continue;
        }
        // The top of the stack lives in these locals; the frames below it are in `stack`.
        std::uint64_t marked = std::uint64_t{1} << start;
        std::uint64_t untried = board.sameNeighbours[start] & ~marked;
        detail::RunState run{0, 0, 1};
        int cell = start;
        int depth = 0;
        int counter = 1;
        path[0] = static_cast<std::int8_t>(start);
        for (;;) {
            if (untried != 0 && counter + 1 < limit) {
                const int next = std::countr_zero(untried);
                untried &= untried - 1;
                const std::uint64_t nextBit = std::uint64_t{1} << next;
                const detail::RunState nextRun =
                    detail::extend(run, board.points[cell], board.points[next]);
                path[depth + 1] = static_cast<std::int8_t>(next);
                // The marks below a cell are undone before its loop resumes, so the neighbours
                // it will try are fixed when it is entered.
                const std::uint64_t nextUntried = board.sameNeighbours[next] & ~(marked | nextBit);
                if (nextUntried == 0) {
                    // A dead end is entered and left at once: +2, then -1.
                    ++counter;
                    detail::evaluate(path.data(), depth + 2, nextRun, board.points[next], startType,
                                     visitor);
                    continue;
                }
                stack[depth] = {untried, run};
                counter += 2;
                marked |= nextBit;
                ++depth;
                cell = next;
                untried = nextUntried;
                run = nextRun;
                continue;
            }
            marked &= ~(std::uint64_t{1} << cell);
            detail::evaluate(path.data(), depth + 1, run, board.points[cell], startType, visitor);
            if (depth == 0) {
                break;
            }
            --depth;
            --counter;
            cell = path[depth];
            untried = stack[depth].untried;
            run = stack[depth].run;
        }
    }
}

} // namespace zt::pathwalk
