// Timings of the board searches and the board fill, the work the main thread does for a hint,
// an automatic move, a tutorial example and every refill.
//
// The boards are built from fixed seeds so runs compare. "Worst" boards are the slowest we know
// for the full budget of 20000 cells per start cell: one colour everywhere makes every path a
// legal trace, so every start cell spends its whole budget.

#include "board/AdversarialBoards.h"
#include "board/BoardBuilder.h"
#include "board/ElementGeneration.h"
#include "board/LevelController.h"
#include "board/MatrixData.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace zt {
namespace {

constexpr std::int32_t GameSearchDepth = 20000;

using Grid = MatrixData::ElementMatrix;

// Boards as a new game at level 1 gets them.
std::vector<Grid> levelOneBoards(PlayType type, int count) {
    std::vector<Grid> boards;
    for (int i = 0; i < count; ++i) {
        LevelController level(LevelController::ElementRate::Normal, 1, type, PlayMode::MovesMode);
        level.GetRandom().Seed(1000 + static_cast<std::uint64_t>(i));
        MatrixData board(type, PlayMode::MovesMode);
        CreateNewElementsData(board, level);
        boards.push_back(board.Element);
    }
    return boards;
}

ElementData piece(int row, int col, ElementType type, std::int32_t points) {
    ElementData record;
    record.Row = row;
    record.Col = col;
    record.ElementType = ToInt(type);
    record.Points = points;
    return record;
}

// Every cell a red dot carrying 1 to 3.
Grid oneColourBoard(std::uint32_t seed = 36) {
    std::mt19937 random(seed);
    Grid grid{};
    for (int r = 0; r < RowMax; ++r) {
        for (int c = 0; c < ColMax; ++c) {
            grid[r][c] = piece(r + 1, c + 1, ElementType::DotRed,
                               1 + static_cast<std::int32_t>(random() % 3));
        }
    }
    return grid;
}

// Red dots everywhere but for red cubes in the corners and two more on the edges: the dots
// still form one dense group, and the cubes give every dot path a cube value to weigh.
Grid crowdedHardBoard() {
    Grid grid = oneColourBoard();
    const int cubes[][2] = {{1, 1}, {1, 6}, {6, 1}, {6, 6}, {3, 1}, {4, 6}};
    for (const auto& [row, col] : cubes) {
        grid[row - 1][col - 1] = piece(row, col, ElementType::CubeRed, 60 * row);
    }
    return grid;
}

void searchBoards(benchmark::State& state, PlayType type, const std::vector<Grid>& boards) {
    MatrixData board(type, PlayMode::MovesMode);
    std::size_t next = 0;
    for (auto _ : state) {
        board.Element = boards[next];
        next = (next + 1) % boards.size();
        benchmark::DoNotOptimize(board.SearchBestPath(board, GameSearchDepth));
        benchmark::DoNotOptimize(board.BestPath.data());
    }
}

void BM_SearchBestPath_Typical_Easy(benchmark::State& state) {
    searchBoards(state, PlayType::Easy, levelOneBoards(PlayType::Easy, 64));
}
BENCHMARK(BM_SearchBestPath_Typical_Easy)->Name("SearchBestPath/Typical/Easy");

void BM_SearchBestPath_Typical_Hard(benchmark::State& state) {
    searchBoards(state, PlayType::Hard, levelOneBoards(PlayType::Hard, 64));
}
BENCHMARK(BM_SearchBestPath_Typical_Hard)->Name("SearchBestPath/Typical/Hard");

void BM_SearchBestPath_Worst_EasyOneColour(benchmark::State& state) {
    searchBoards(state, PlayType::Easy, {oneColourBoard()});
}
BENCHMARK(BM_SearchBestPath_Worst_EasyOneColour)
    ->Name("SearchBestPath/Worst/EasyOneColour")
    ->Unit(benchmark::kMillisecond);

void BM_SearchBestPath_Worst_HardCrowded(benchmark::State& state) {
    searchBoards(state, PlayType::Hard, {crowdedHardBoard()});
}
BENCHMARK(BM_SearchBestPath_Worst_HardCrowded)
    ->Name("SearchBestPath/Worst/HardCrowded")
    ->Unit(benchmark::kMillisecond);

// The slowest boards the search for slow boards found (tests/board/AdversarialBoards.h), one
// benchmark each. Target: at most 1 ms each on one core, as for every crowded board.
void searchAdversarial(benchmark::State& state, const test::AdversarialBoard& adversarial) {
    Grid grid{};
    test::FillGrid(grid, adversarial.rows);
    searchBoards(state, adversarial.type, {grid});
}

const bool adversarialRegistered = [] {
    for (const test::AdversarialBoard& board : test::AdversarialBoards()) {
        benchmark::RegisterBenchmark(
            (std::string("SearchBestPath/Worst/Adversarial") + board.name + "/target_1ms").c_str(),
            searchAdversarial, board)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

// The fixed boards above could be kind to the search by chance: sixteen more of their kind.
std::vector<Grid> oneColourBoards() {
    std::vector<Grid> boards;
    for (std::uint32_t seed = 1; seed <= 16; ++seed) {
        boards.push_back(oneColourBoard(seed));
    }
    return boards;
}

void BM_SearchBestPath_Worst_EasyOneColourMany(benchmark::State& state) {
    searchBoards(state, PlayType::Easy, oneColourBoards());
}
BENCHMARK(BM_SearchBestPath_Worst_EasyOneColourMany)
    ->Name("SearchBestPath/Worst/EasyOneColourMany")
    ->Unit(benchmark::kMillisecond);

void tutorialBoards(benchmark::State& state, PlayType type, std::int32_t step,
                    const std::vector<Grid>& boards) {
    MatrixData board(type, PlayMode::MovesMode);
    std::size_t next = 0;
    for (auto _ : state) {
        board.Element = boards[next];
        next = (next + 1) % boards.size();
        benchmark::DoNotOptimize(board.SearchTutorialPath(board, step, type, PlayMode::MovesMode));
    }
}

void BM_SearchTutorialPath_Typical(benchmark::State& state) {
    tutorialBoards(state, PlayType::Easy, 0, levelOneBoards(PlayType::Easy, 64));
}
BENCHMARK(BM_SearchTutorialPath_Typical)->Name("SearchTutorialPath/Typical");

void BM_SearchTutorialPath_Worst(benchmark::State& state) {
    tutorialBoards(state, PlayType::Hard, 0, {crowdedHardBoard()});
}
BENCHMARK(BM_SearchTutorialPath_Worst)->Name("SearchTutorialPath/Worst");

// Every cell a dot unlike its eight neighbours, and the two empty top corners touching three
// different colours: no fill can make a group, so each one runs all 101 attempts.
Grid noGroupBoard() {
    const ElementType colours[2][2] = {{ElementType::DotRed, ElementType::DotBlue},
                                       {ElementType::DotYellow, ElementType::DotGreen}};
    Grid grid{};
    for (int r = 0; r < RowMax; ++r) {
        for (int c = 0; c < ColMax; ++c) {
            grid[r][c] = piece(r + 1, c + 1, colours[r % 2][c % 2], 1);
        }
    }
    grid[0][0] = ElementData{};
    grid[0][5] = ElementData{};
    return grid;
}

void BM_Fill_AllAttempts(benchmark::State& state) {
    const Grid start = noGroupBoard();
    MatrixData board(PlayType::Easy, PlayMode::MovesMode);
    LevelController level(LevelController::ElementRate::Normal, 1, PlayType::Easy,
                          PlayMode::MovesMode);
    level.GetRandom().Seed(101);
    for (auto _ : state) {
        board.Element = start;
        const FillResult result = CreateNewElementsData(board, level);
        if (result.Attempts != MaxFillAttempts) {
            state.SkipWithError("the fill found a group");
            break;
        }
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_Fill_AllAttempts)->Name("Fill/AllAttempts");

void BM_Fill_FirstBoard(benchmark::State& state) {
    MatrixData board(PlayType::Easy, PlayMode::MovesMode);
    LevelController level(LevelController::ElementRate::Normal, 1, PlayType::Easy,
                          PlayMode::MovesMode);
    level.GetRandom().Seed(7);
    for (auto _ : state) {
        board.ClearData();
        benchmark::DoNotOptimize(CreateNewElementsData(board, level));
    }
}
BENCHMARK(BM_Fill_FirstBoard)->Name("Fill/FirstBoard");

} // namespace
} // namespace zt
