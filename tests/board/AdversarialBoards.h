#pragma once

// The boards on which the best-path search works hardest that we know of, found by
// bench/slow-boards (zt_find_slow_boards --seed 16 --random 100000 --climbs 3 --steps 1500):
// the slowest of many random boards crowded with one colour, and the slowest boards a
// hill-climb over single-piece changes reached from the slowest ones. The benchmark times
// them; the tests check the search against the plain walk on them. The comments give what the
// finder measured when they were found (the times on a machine busy with other work). Found again
// whenever the search changes what it walks, since a climb finds the boards that are slowest for
// the search as it is.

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
        // work 67934 (cells walked, scored ones four times), 1.063 ms here
        {"RandomEasy",
         PlayType::Easy,
         {"r3 y3 r1 r3 r3 r2", "r2 r2 r2 r3 b2 r1", "r1 r3 r2 r2 y1 r1", "r2 r1 r3 r2 r2 r3",
          "r3 r2 r1 r1 r3 g2", "r1 r1 r1 r1 b3 r3"}},
        // work 88216 (cells walked, scored ones four times), 1.169 ms here
        {"ClimbedEasy1",
         PlayType::Easy,
         {"r3 y3 r1 r3 r3 r1", "r2 r1 r2 g1 b2 r1", "r1 r3 r2 r2 b3 r1", "r2 r1 r1 r2 r2 r3",
          "r3 r2 r1 r1 r3 g2", "y2 r1 r1 r1 b3 r3"}},
        // work 81691 (cells walked, scored ones four times), 1.240 ms here
        {"ClimbedEasy2",
         PlayType::Easy,
         {"r2 r2 r1 r3 r2 r3", "r1 r1 r1 r1 r3 r2", "r3 r3 b1 r2 r1 r1", "r1 r2 r1 r1 r1 r1",
          "r3 r1 r2 r3 r1 r3", "b1 r1 r3 r1 r2 r1"}},
        // work 91552 (cells walked, scored ones four times), 1.090 ms here
        {"ClimbedEasy3",
         PlayType::Easy,
         {"r1 r1 r1 r1 r1 r1", "r2 r1 r3 r1 r1 b1", "r1 r1 y1 r3 r2 r3", "r3 r3 r3 r3 r2 r3",
          "r3 r3 r3 r3 r3 r3", "g3 r3 r3 r3 r3 g1"}},
        // work 66928 (cells walked, scored ones four times), 1.858 ms here
        {"RandomHard",
         PlayType::Hard,
         {"r2 R90 b1 r3 r1 R300", "r1 r2 r2 r1 r1 r2", "r2 r3 r1 r2 R120 r2",
          "r2 R90 r1 R60 r3 R120", "R60 r3 r3 R300 r3 g3", "R30 R60 r1 r2 R60 r3"}},
        // work 123119 (cells walked, scored ones four times), 2.189 ms here
        {"ClimbedHard1",
         PlayType::Hard,
         {"r3 r1 r1 r1 r1 R300", "r1 r1 r2 r1 R30 r2", "r2 r3 r1 r2 g1 r2",
          "r1 R120 r1 R60 r3 R120", "R60 r3 r3 R90 r3 y3", "r3 R60 R120 r2 R300 r3"}},
        // work 85253 (cells walked, scored ones four times), 1.734 ms here
        {"ClimbedHard2",
         PlayType::Hard,
         {"r1 r1 R60 r2 r1 r1", "r2 r3 r3 r1 r3 r2", "r1 r1 r1 r1 r2 r1", "r1 r2 r2 r1 r2 r1",
          "r1 r1 r3 r2 r1 r2", "g2 r1 r2 r2 r1 r1"}},
        // work 69148 (cells walked, scored ones four times), 1.095 ms here
        {"ClimbedHard3",
         PlayType::Hard,
         {"r3 r2 R30 r2 r2 r1", "g3 r1 r3 r3 r3 r3", "r3 r3 r1 r2 r3 r1", "r3 r2 r1 r2 r3 r1",
          "r2 r3 r2 r1 r2 r3", "r2 R90 r3 r2 r3 r2"}},
    }};
    return boards;
}

} // namespace zt::test
