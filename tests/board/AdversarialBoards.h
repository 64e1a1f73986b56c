#pragma once

// The boards on which the best-path search works hardest that we know of, found by
// bench/slow-boards (zt_find_slow_boards --seed 16 --random 100000 --climbs 3 --steps 1500):
// the slowest of many random boards crowded with one colour, and the slowest boards a
// hill-climb over single-piece changes reached from the slowest ones. The benchmark times
// them; the tests check the search against the plain walk on them. The comments give what the
// finder measured when they were found (the times on a machine busy with other work, load
// average 15 to 25). Found again whenever the search changes what it walks, since a climb
// finds the boards that are slowest for the search as it is.

#include "board/MatrixData.h"

#include <array>
#include <string>

namespace zt::test {

struct AdversarialBoard {
    const char* name;
    PlayType type;
    std::array<std::string, RowMax> rows; // in the notation of BoardBuilder.h
};

inline const std::array<AdversarialBoard, 8>& AdversarialBoards() {
    static const std::array<AdversarialBoard, 8> boards{{
        // 24203 cells walked, 1.587 ms here
        {"RandomEasy",
         PlayType::Easy,
         {"r2 g1 r1 y1 r2 r2", "r2 r2 r2 r2 g1 r1", "r2 r3 r2 g1 r2 r3", "r1 r3 r1 r1 g3 r2",
          "r1 r2 r2 r3 y3 r1", "b3 r3 r3 r1 r2 b2"}},
        // 27815 cells walked, 2.251 ms here
        {"ClimbedEasy1",
         PlayType::Easy,
         {"g2 r3 r2 g1 r3 g1", "r3 r2 r3 r2 g2 r3", "r2 r3 r2 g1 b1 r3", "r2 r1 r3 r1 g3 r2",
          "r1 r2 r1 r2 b3 r3", "y3 r2 r1 r1 r2 b2"}},
        // 26091 cells walked, 1.501 ms here
        {"ClimbedEasy2",
         PlayType::Easy,
         {"g1 r2 r2 y2 r3 y1", "r2 r1 r1 r3 g1 r2", "r1 r1 r3 r2 g2 r1", "r2 r1 r1 r3 b3 r2",
          "r2 r1 r2 b1 r1 g3", "b1 r1 r3 r1 g2 r3"}},
        // 23512 cells walked, 1.391 ms here
        {"ClimbedEasy3",
         PlayType::Easy,
         {"g1 r2 r1 r1 r2 r3", "r2 y3 r2 r1 r3 g2", "r2 r2 r2 r1 r1 r3", "r1 r2 r2 r1 r3 r2",
          "r1 b2 r3 r2 r3 r3", "b2 r1 r3 r2 r3 b3"}},
        // 22783 cells walked, 1.089 ms here
        {"RandomHard",
         PlayType::Hard,
         {"y3 y1 g1 r3 r2 r2", "r2 r3 r1 r1 b1 r1", "r1 r3 r2 r3 g2 r1", "r1 r3 r2 r3 y1 r3",
          "b2 r2 r3 y3 g1 r1", "r1 y2 r3 r2 r1 g3"}},
        // 27494 cells walked, 1.585 ms here
        {"ClimbedHard1",
         PlayType::Hard,
         {"R30 r3 r1 r3 r3 r1", "r2 r1 r1 r1 b1 r2", "r3 r3 r2 r1 g3 r1", "r2 r3 r1 r2 y1 r1",
          "R90 r2 r3 R300 R90 r1", "r3 b3 r3 r2 r1 R300"}},
        // 26294 cells walked, 1.392 ms here
        {"ClimbedHard2",
         PlayType::Hard,
         {"r3 R120 r1 r3 R300 r2", "R90 r2 y2 R60 r2 b2", "r1 g1 r3 r1 r2 g2", "r3 r2 r2 r3 g3 r2",
          "r3 b1 r1 r3 g1 r1", "g2 r3 r2 r3 r2 b2"}},
        // 26260 cells walked, 1.427 ms here
        {"ClimbedHard3",
         PlayType::Hard,
         {"r3 r1 r3 r3 r3 r2", "r3 r3 b1 r1 y2 r3", "r1 r2 r2 R120 g1 r3", "r3 r1 r2 r2 y1 r2",
          "r1 g3 r2 r2 R90 r2", "R30 r3 r2 r2 r1 R300"}},
    }};
    return boards;
}

} // namespace zt::test
