#pragma once

// The best-path and tutorial searches written the plain way: a recursive step on the board's own
// records and search marks, a vector path, the score walked again for every path. Slow and
// obviously what the rules say, so the fast walk of the game is checked against it.

#include "board/Arithmetic.h"
#include "board/MatrixData.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zt::test {

class ReferenceSearch {
public:
    // The grid is copied, so the marks set during a search never reach the caller's board.
    ReferenceSearch(PlayType playType, PlayTypeMode way, const MatrixData::ElementMatrix& grid)
        : playType_(playType), way_(way), grid_(grid) {}

    std::vector<ElementsPathList> SearchBestPath(int limit) {
        // Type t is stored at index t - 1. With four entries, cube types are still walked but have
        // no slot to be recorded in.
        std::vector<ElementsPathList> best(playType_ == PlayType::Hard ? 8 : 4);
        prepare();
        for (int r = 0; r < RowMax; ++r) {
            for (int c = 0; c < ColMax; ++c) {
                const std::int32_t type = grid_[r][c].ElementType;
                if (type >= 1 && type <= 8) {
                    std::vector<ElementData*> path;
                    // The returned counter is dropped and the next start passes 0 again, so each
                    // start cell gets the whole budget.
                    bestRoute(type, r, c, 0, path, best, limit);
                }
            }
        }
        return best;
    }

    // The fewest cells of a path that fits tutorial step `step`, trying every path of up to
    // maxLength cells without a budget; 0 when none fits.
    int ShortestTutorialLength(std::int32_t step, int maxLength) {
        prepare();
        for (int length = 3; length <= maxLength; ++length) {
            for (int r = 0; r < RowMax; ++r) {
                for (int c = 0; c < ColMax; ++c) {
                    const std::int32_t type = grid_[r][c].ElementType;
                    std::vector<ElementData*> path;
                    if (type >= 1 && type <= 8 && anyFitting(type, r, c, path, length, step)) {
                        return length;
                    }
                }
            }
        }
        return 0;
    }

    // The cube value of a path ending at this 1-based cell (hard type), as the searches weigh it.
    std::int32_t CubeValueAt(int row, int col) {
        prepare();
        return cubeValue(grid_[row - 1][col - 1]);
    }

private:
    using Grid = std::array<std::array<std::int64_t, ColMax>, RowMax>;

    // Each cube adds its points to its whole column and ten times its points to its own cell. With
    // cubes of 30 and 90 of one colour in a column, a plain cell there holds 120, the cell of the
    // 30 holds 390 and that of the 90 holds 930.
    void prepare() {
        for (Grid& grid : eval_) {
            grid = {};
        }
        if (playType_ == PlayType::Hard) {
            for (int i = 0; i < RowMax; ++i) {
                for (int j = 0; j < ColMax; ++j) {
                    const ElementData& cell = grid_[i][j];
                    if (cell.ElementType < 5 || cell.ElementType > 8) {
                        continue;
                    }
                    // Cube types 5 to 8 land in slots 0 to 3, the same slots that cubeValue reads
                    // for dot types 1 to 4.
                    Grid& grid = eval_[static_cast<std::size_t>((cell.ElementType - 1) % 4)];
                    for (int r = 0; r < RowMax; ++r) {
                        grid[r][j] += cell.Points;
                    }
                    grid[i][j] += 9 * std::int64_t{cell.Points}; // 10 x P on the cube's own cell
                }
            }
        }
        for (auto& row : grid_) {
            for (ElementData& cell : row) {
                cell.State = 0;
            }
        }
    }

    bool qualifies(int r, int c, std::int32_t type) const {
        // The bounds are tested before the cell is read, so callers may pass neighbours that lie
        // off the board. A State other than 0 means the cell is already on the current path.
        return r >= 0 && r < RowMax && c >= 0 && c < ColMax && grid_[r][c].State == 0 &&
               grid_[r][c].ElementType == type;
    }

    std::int32_t cubeValue(const ElementData& last) const {
        if (playType_ != PlayType::Hard || last.ElementType < 1 || last.ElementType > 4) {
            return 0;
        }
        const Grid& grid = eval_[static_cast<std::size_t>(last.ElementType - 1)];
        std::int64_t sum = 0;
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                // Row and Col count from 1, the grid from 0.
                const int r = last.Row - 1 + dr;
                const int c = last.Col - 1 + dc;
                if ((dr != 0 || dc != 0) && r >= 0 && r < RowMax && c >= 0 && c < ColMax) {
                    // Each neighbour is clamped before adding, which is not the same as clamping
                    // the sum alone: 3000000000 and -1000000000 give 1147483647 this way, not
                    // 2000000000.
                    sum += SaturateToInt32(grid[r][c]);
                }
            }
        }
        return SaturateToInt32(sum);
    }

    // The path score, walked as the rules state it: a stretch of 3 or more equal numbers adds
    // each of them ten times and counts as a combo; 2 or more combos multiply the sum.
    static std::int32_t plainScore(const std::vector<ElementData*>& path, int& combos) {
        // The numbers 1 1 1 2 2 2 give 30 + 60 = 90 with two combos, so 180; 1 2 2 2 3 3 gives 1 +
        // 60 + 3 + 3 = 67 with one.
        const std::size_t n = path.size();
        std::int64_t sum = 0;
        combos = 0;
        std::size_t i = 0;
        while (i < n) {
            std::size_t m = 1;
            while (i + m < n && path[i + m]->Points == path[i]->Points) {
                ++m;
            }
            if (m >= 3) {
                sum += std::int64_t{path[i]->Points} * 10 * static_cast<std::int64_t>(m);
                ++combos;
                i += m;
            } else {
                sum += path[i]->Points;
                // Moving one cell on from a pair is enough: the rest of the stretch is shorter
                // still and cannot become a combo.
                i += 1;
            }
        }
        return SaturateToInt32(combos >= 2 ? sum * combos : sum);
    }

    static ElementsPathList copyPath(const std::vector<ElementData*>& path, std::int32_t total,
                                     std::int32_t priority) {
        ElementsPathList list;
        for (const ElementData* entry : path) {
            list.PathList.push_back({entry->Row, entry->Col, entry->ElementType, entry->Points});
        }
        list.TotalPoints = total;
        list.Priority = priority;
        return list;
    }

    // The order matters: it settles which of two equal paths is found first and which branches the
    // budget still reaches.
    static constexpr int kOffsets[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                           {0, 1},   {1, -1}, {1, 0},  {1, 1}};

    // Takes the visit counter and returns it advanced, so cells walked in one branch leave less
    // budget for the next. With a limit of 5 the first three cells of a line get counters 1, 3 and
    // 5, and a fourth is refused.
    int bestRoute(std::int32_t type, int r, int c, int d, std::vector<ElementData*>& path,
                  std::vector<ElementsPathList>& best, int limit) {
        if (d >= limit) {
            // Returned unchanged, so the caller's + 1 and - 1 cancel out and a refused neighbour
            // costs nothing.
            return d;
        }
        grid_[r][c].State = 1;
        d += 1;
        path.push_back(&grid_[r][c]);
        for (const auto& offset : kOffsets) {
            if (qualifies(r + offset[0], c + offset[1], type)) {
                d = bestRoute(type, r + offset[0], c + offset[1], d + 1, path, best, limit) - 1;
            }
        }
        grid_[r][c].State = 0;
        // Judged after the loop, so longer paths come before their own prefix and win a tie
        // against it.
        if (path.size() >= 3 && static_cast<std::size_t>(type) <= best.size()) {
            int combos = 0;
            const std::int32_t value = SaturateToInt32(10 * std::int64_t{plainScore(path, combos)});
            const std::int32_t a = cubeValue(*path.back());
            ElementsPathList& candidate = best[static_cast<std::size_t>(type - 1)];
            // Strictly less, so the first path found stays among equals. The sums are 64-bit
            // because both parts may sit at the 32-bit limit.
            if (std::int64_t{candidate.TotalPoints} + candidate.Priority <
                std::int64_t{value} + a) {
                candidate = copyPath(path, value, a);
            }
        }
        path.pop_back();
        return d;
    }

    // Needs a non-empty path; its first cell speaks for all, since a path holds one type. Easy
    // steps 0, 1 and 2 want no, one, and two or more combos, so 1 1 1 2 fits step 1 alone. Steps 3
    // to 6 fit no path.
    bool fits(const std::vector<ElementData*>& path, int combos, std::int32_t step) const {
        const bool cube = path.front()->ElementType >= 5;
        std::array<bool, 7> flags{};
        switch (way_) {
        case PlayTypeMode::MovesEasy:
            flags[0] = !cube && combos == 0;
            flags[1] = !cube && combos == 1;
            flags[2] = !cube && combos >= 2;
            break;
        case PlayTypeMode::MovesHard:
            flags[0] = !cube;
            flags[1] = cube;
            break;
        case PlayTypeMode::Time:
            flags[1] = !cube && combos >= 1;
            break;
        case PlayTypeMode::None:
            break;
        }
        return step >= 0 && step < 7 && flags[static_cast<std::size_t>(step)];
    }

    bool anyFitting(std::int32_t type, int r, int c, std::vector<ElementData*>& path, int length,
                    std::int32_t step) {
        grid_[r][c].State = 1;
        path.push_back(&grid_[r][c]);
        bool found = false;
        if (static_cast<int>(path.size()) == length) {
            int combos = 0;
            (void)plainScore(path, combos);
            found = fits(path, combos, step);
        } else {
            for (const auto& offset : kOffsets) {
                if (!found && qualifies(r + offset[0], c + offset[1], type)) {
                    found = anyFitting(type, r + offset[0], c + offset[1], path, length, step);
                }
            }
        }
        grid_[r][c].State = 0;
        path.pop_back();
        return found;
    }

    PlayType playType_;
    PlayTypeMode way_;
    // Paths under construction point into this grid, so its cells must stay in place during a
    // search.
    MatrixData::ElementMatrix grid_;
    std::array<Grid, 4> eval_{};
};

} // namespace zt::test
