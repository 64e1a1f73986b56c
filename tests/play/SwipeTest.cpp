// A quick finger traces what a slow one does. The same swipe is traced once a cell a frame (the
// slow trace) and then with the finger reported only every few cells, pressed and moved in one
// frame, or pressed, moved and lifted in one frame: the path, the score, the moves and the
// board after the refill must come out the same.

#include "GameStage.h"

#include <algorithm>

namespace zt::test {
namespace {

using Cell = std::pair<int, int>;
using engine::TouchSample;
using Kind = engine::TouchSample::Kind;

// Row 1 is six blues, with two more below it for a turn; a red diagonal runs from (3, 1) to
// (6, 4). The points differ, so a path that loses or gains a piece scores differently.
const std::vector<std::string> SwipeBoard = {
    "b1 b2 b3 b1 b2 b3", //
    "g1 b2 b1 y1 g1 y1", //
    "r3 y1 g1 g2 y1 g1", //
    "y1 r2 y1 g1 g1 y1", //
    "g1 y1 r1 y1 g1 y1", //
    "y1 g1 y1 r2 y1 g1", //
};

struct Outcome {
    std::vector<Cell> path;
    std::int32_t score = 0;
    std::int32_t moves = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> board; // type and points, row by row
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    out << "path";
    for (const auto& [row, col] : o.path) {
        out << " " << row << "," << col;
    }
    return out << "; score " << o.score << "; moves " << o.moves;
}

// How the quick finger is reported.
struct Pace {
    int cellsPerSample = 1;     // the finger is reported every this many cells
    bool pressAndMove = false;  // the press and the first move come in one frame
    bool allInOneFrame = false; // press, every move and the lift come in one frame
};

class Swipe {
public:
    Swipe() {
        stage.Open();
        stage.SetBoard(SwipeBoard);
    }

    Outcome Slow(const std::vector<Cell>& cells) {
        stage.Drag(cells);
        return settle();
    }

    Outcome Quick(const std::vector<Cell>& cells, Pace pace) {
        std::vector<std::vector<TouchSample>> frames;
        const std::vector<std::size_t> reported = reportedCells(cells, pace.cellsPerSample);
        for (std::size_t i = 0; i < reported.size(); ++i) {
            const Cell cell = cells[reported[i]];
            const TouchSample sample{i == 0 ? Kind::Down : Kind::Move,
                                     stage.ScreenPointOfCell(cell.first, cell.second)};
            const bool ownFrame = !pace.allInOneFrame && !(pace.pressAndMove && i == 1);
            if (frames.empty() || ownFrame) {
                frames.emplace_back();
            }
            frames.back().push_back(sample);
        }
        const TouchSample lift{Kind::Up, frames.back().back().position};
        if (pace.allInOneFrame) {
            frames.back().push_back(lift);
        } else {
            frames.push_back({lift});
        }
        for (const std::vector<TouchSample>& frame : frames) {
            stage.finger.Queue(frame);
            stage.held = frame.back().kind != Kind::Up;
            stage.touch = frame.back().position;
            stage.Step();
        }
        return settle();
    }

private:
    // The indices of the cells the finger is reported at: every `stride` cells, every corner
    // (a slide is straight, so a turn must be reported) and the last cell.
    static std::vector<std::size_t> reportedCells(const std::vector<Cell>& cells, int stride) {
        std::vector<std::size_t> reported;
        auto direction = [&](std::size_t i) {
            return Cell{cells[i + 1].first - cells[i].first, cells[i + 1].second - cells[i].second};
        };
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const bool corner = i > 0 && i + 1 < cells.size() && direction(i - 1) != direction(i);
            if (i % static_cast<std::size_t>(stride) == 0 || corner || i + 1 == cells.size()) {
                reported.push_back(i);
            }
        }
        return reported;
    }

    Outcome settle() {
        stage.Step(FramesFor(PlayerData::RefillDelay) + 2);
        Outcome outcome;
        for (const ElementData& cell : stage.Player()->Matrix().SnapShotTracedElementList) {
            outcome.path.push_back({cell.Row, cell.Col});
        }
        outcome.score = stage.Player()->CurrentScore();
        outcome.moves = stage.Player()->LevelControl().MovesCount();
        for (int row = 1; row <= RowMax; ++row) {
            for (int col = 1; col <= ColMax; ++col) {
                outcome.board.push_back(
                    {stage.Cell(row, col).ElementType, stage.Cell(row, col).Points});
            }
        }
        return outcome;
    }

    GameStage stage{PlayType::Easy, PlayMode::MovesMode};
};

std::vector<Cell> row1(int from, int to) {
    std::vector<Cell> cells;
    for (int col = from; from <= to ? col <= to : col >= to; col += from <= to ? 1 : -1) {
        cells.push_back({1, col});
    }
    return cells;
}

TEST(Swipe, AQuickFingerTracesWhatASlowOneTraces) {
    const std::vector<Cell> six = row1(1, 6);
    const std::vector<Cell> fourBlues = row1(1, 4);
    const std::vector<Cell> diagonal = {{3, 1}, {4, 2}, {5, 3}, {6, 4}};
    // Along the row, back three cells (each step back drops the last piece) and down the turn.
    const std::vector<Cell> doublingBack = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5},
                                            {1, 4}, {1, 3}, {1, 2}, {2, 2}, {2, 3}};
    const struct {
        const char* what;
        std::vector<Cell> cells;
        Pace pace;
        std::size_t pathLength;
    } cases[] = {
        {"a row of six, a cell a frame", six, {1}, 6},
        {"a row of six, two cells a frame", six, {2}, 6},
        {"a row of six, four cells a frame", six, {4}, 6},
        {"a row of six, six cells a frame", six, {6}, 6},
        {"four blues pressed and moved in one frame", fourBlues, {1, true}, 4},
        {"four blues pressed and moved across three in one frame", fourBlues, {3, true}, 4},
        {"a diagonal, three cells a frame", diagonal, {3}, 4},
        {"a diagonal in one frame", diagonal, {3, false, true}, 4},
        {"doubling back, four cells a frame", doublingBack, {4}, 4},
        {"doubling back in one frame", doublingBack, {4, false, true}, 4},
        {"a row of six in one frame", six, {6, false, true}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome slow = Swipe().Slow(c.cells);
        ASSERT_EQ(slow.path.size(), c.pathLength) << slow;
        EXPECT_EQ(Swipe().Quick(c.cells, c.pace), slow);
    }
}

} // namespace
} // namespace zt::test
