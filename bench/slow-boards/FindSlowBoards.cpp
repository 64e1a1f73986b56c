// Looks for the boards on which the best-path search works hardest, for the benchmark's
// adversarial set (tests/board/AdversarialBoards.h) and the reference comparison in the tests.
//
//     zt_find_slow_boards [--seed S] [--random N] [--climbs K] [--steps T]
//
// For each board type it deals N random boards crowded with one colour, keeps the K on which
// the search walks the most cells, and climbs from each of them: T times a random cell gets a
// random piece of the palette, and the change stays when the search walks more cells than
// before. Work is counted in cells walked (MatrixData::SearchCellsWalked), a cell whose paths
// were scored counting four times. A scored cell costs only about twice a counted one, but a
// climb weighing it twice finds boards no slower in time than this one, which leans further
// towards the boards that defeat the bounds. The count is the same on every machine, so a seed
// always finds the same boards; the times printed beside them are this machine's (the fastest
// of several searches). It prints the slowest random board and the slowest board of each climb
// in the form of AdversarialBoards.h, and the slowest search time over all the random boards
// (the slowest few timed again, so one busy moment does not count).

#include "board/BoardBuilder.h"
#include "board/MatrixData.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace zt {
namespace {

constexpr std::int32_t GameSearchDepth = 20000;

using Grid = MatrixData::ElementMatrix;

struct Settings {
    std::uint32_t seed = 16;
    int randomBoards = 100000;
    int climbs = 3;
    int steps = 1500;
};

// One piece of a crowded board: mostly red dots carrying 1 to 3, some dots of other colours
// and, on the hard type, some red cubes (which give red dot paths cube values to weigh).
struct Palette {
    PlayType type;
    int otherColourPercent;
    int cubePercent;

    ElementData Deal(std::mt19937& random, int row, int col) const {
        ElementData piece;
        piece.Row = row + 1;
        piece.Col = col + 1;
        const auto roll = static_cast<int>(random() % 100);
        if (type == PlayType::Hard && roll < cubePercent) {
            static constexpr std::int32_t cubePoints[] = {30, 60, 90, 120, 300};
            piece.ElementType = ToInt(ElementType::CubeRed);
            piece.Points = cubePoints[random() % std::size(cubePoints)];
            return piece;
        }
        piece.ElementType = roll < cubePercent + otherColourPercent
                                ? ToInt(ElementType::DotBlue) + static_cast<int>(random() % 3)
                                : ToInt(ElementType::DotRed);
        piece.Points = 1 + static_cast<std::int32_t>(random() % 3);
        return piece;
    }
};

Palette randomPalette(std::mt19937& random, PlayType type) {
    return {type, static_cast<int>(random() % 25),
            type == PlayType::Hard ? 1 + static_cast<int>(random() % 20) : 0};
}

Grid dealBoard(std::mt19937& random, const Palette& palette) {
    Grid grid{};
    for (int r = 0; r < RowMax; ++r) {
        for (int c = 0; c < ColMax; ++c) {
            grid[r][c] = palette.Deal(random, r, c);
        }
    }
    return grid;
}

// The search's work on the board it has just searched.
std::int64_t workOf(const MatrixData& board) {
    constexpr std::int64_t ScoredCellCost = 4;
    return board.SearchCellsWalked() + (ScoredCellCost - 1) * board.SearchCellsScored();
}

std::int64_t searchWork(MatrixData& board, const Grid& grid) {
    board.Element = grid;
    (void)board.SearchBestPath(board, GameSearchDepth);
    return workOf(board);
}

// The fastest of a few searches, in milliseconds: the least disturbed by the machine's load.
double searchMilliseconds(MatrixData& board, const Grid& grid) {
    double fastest = 1e9;
    for (int i = 0; i < 7; ++i) {
        board.Element = grid;
        const auto start = std::chrono::steady_clock::now();
        (void)board.SearchBestPath(board, GameSearchDepth);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        fastest = std::min(fastest, took.count());
    }
    return fastest;
}

struct Found {
    Grid grid;
    std::int64_t work = 0;
};

Found climb(MatrixData& board, std::mt19937& random, const Palette& palette, Found from,
            int steps) {
    // The climb may use every piece of its type, whatever the start board was dealt from.
    const Palette wide{palette.type, 25, palette.type == PlayType::Hard ? 20 : 0};
    for (int step = 0; step < steps; ++step) {
        Grid changed = from.grid;
        const auto cell = static_cast<int>(random() % (RowMax * ColMax));
        changed[cell / ColMax][cell % ColMax] = wide.Deal(random, cell / ColMax, cell % ColMax);
        const std::int64_t work = searchWork(board, changed);
        if (work > from.work) {
            from = {changed, work};
        }
    }
    return from;
}

void printBoard(const char* name, PlayType type, const Found& found, double milliseconds) {
    std::printf("    // work %lld (cells walked, scored ones four times), %.3f ms here\n",
                static_cast<long long>(found.work), milliseconds);
    std::printf("    {\"%s\", PlayType::%s,\n     {", name,
                type == PlayType::Hard ? "Hard" : "Easy");
    const std::array<std::string, RowMax> rows = test::DescribeGrid(found.grid);
    for (int r = 0; r < RowMax; ++r) {
        std::printf("%s\"%s\"", r == 0 ? "" : ", ", rows[r].c_str());
    }
    std::printf("}},\n");
}

void search(const Settings& settings, PlayType type, std::mt19937& random) {
    const char* typeName = type == PlayType::Hard ? "Hard" : "Easy";
    MatrixData board(type, PlayMode::MovesMode);
    struct Dealt {
        Found found;
        Palette palette;
    };
    std::vector<Dealt> hardest;
    // The boards whose one timing was slowest: a single timing can be a moment the machine was
    // busy elsewhere, so these are timed again before the slowest is reported.
    std::vector<std::pair<double, Grid>> slowest;
    for (int i = 0; i < settings.randomBoards; ++i) {
        const Palette palette = randomPalette(random, type);
        const Grid grid = dealBoard(random, palette);
        board.Element = grid;
        const auto start = std::chrono::steady_clock::now();
        (void)board.SearchBestPath(board, GameSearchDepth);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        slowest.emplace_back(took.count(), grid);
        std::sort(slowest.begin(), slowest.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        if (slowest.size() > 16) {
            slowest.pop_back();
        }
        hardest.push_back({{grid, workOf(board)}, palette});
        std::sort(hardest.begin(), hardest.end(),
                  [](const Dealt& a, const Dealt& b) { return a.found.work > b.found.work; });
        if (hardest.size() > static_cast<std::size_t>(std::max(settings.climbs, 1))) {
            hardest.pop_back();
        }
    }
    double slowestRandom = 0.0;
    for (const auto& [once, grid] : slowest) {
        slowestRandom = std::max(slowestRandom, searchMilliseconds(board, grid));
    }
    std::fprintf(stderr,
                 "%s: %d random boards, slowest search %.3f ms (of the %zu slowest, "
                 "each the fastest of 7 timings)\n",
                 typeName, settings.randomBoards, slowestRandom, slowest.size());
    if (hardest.empty()) {
        return;
    }
    const std::string randomName = std::string("Random") + typeName;
    printBoard(randomName.c_str(), type, hardest.front().found,
               searchMilliseconds(board, hardest.front().found.grid));
    for (std::size_t i = 0; i < hardest.size() && static_cast<int>(i) < settings.climbs; ++i) {
        const Found top =
            climb(board, random, hardest[i].palette, hardest[i].found, settings.steps);
        const std::string name = std::string("Climbed") + typeName + std::to_string(i + 1);
        printBoard(name.c_str(), type, top, searchMilliseconds(board, top.grid));
    }
}

bool parse(int argc, char** argv, Settings& settings) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        char* end = nullptr;
        const long value = std::strtol(argv[i + 1], &end, 10);
        if (end == argv[i + 1] || *end != '\0' || value < 0) {
            return false;
        }
        if (option == "--seed") {
            settings.seed = static_cast<std::uint32_t>(value);
        } else if (option == "--random") {
            settings.randomBoards = static_cast<int>(value);
        } else if (option == "--climbs") {
            settings.climbs = static_cast<int>(value);
        } else if (option == "--steps") {
            settings.steps = static_cast<int>(value);
        } else {
            return false;
        }
    }
    return argc % 2 == 1;
}

} // namespace
} // namespace zt

int main(int argc, char** argv) {
    zt::Settings settings;
    if (!zt::parse(argc, argv, settings)) {
        std::fprintf(stderr, "usage: zt_find_slow_boards [--seed S] [--random N] [--climbs K] "
                             "[--steps T]\n");
        return 2;
    }
    std::mt19937 random(settings.seed);
    for (const zt::PlayType type : {zt::PlayType::Easy, zt::PlayType::Hard}) {
        zt::search(settings, type, random);
    }
    return 0;
}
