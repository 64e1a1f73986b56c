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
        // work 59169 (cells walked, scored ones four times), 0.966 ms here
        {"RandomEasy",
         PlayType::Easy,
         {"r2 r1 r3 r3 r3 r3", "b2 r2 r2 r2 r3 r1", "r2 y2 r2 r3 r1 r2", "r2 r2 r3 r2 r3 r3",
          "r1 r3 r1 r1 r2 r1", "b1 y1 r2 r2 r3 g1"}},
        // work 73884 (cells walked, scored ones four times), 1.166 ms here
        {"ClimbedEasy1",
         PlayType::Easy,
         {"r2 b1 r3 r3 r3 r3", "b2 r2 r2 r2 r3 r1", "r2 y2 r2 r3 r1 r2", "r2 r2 r3 r2 r3 r3",
          "r2 r3 r1 r1 r2 r2", "b1 y3 r2 r2 r3 g1"}},
        // work 80907 (cells walked, scored ones four times), 1.139 ms here
        {"ClimbedEasy2",
         PlayType::Easy,
         {"r1 y3 r1 r2 r2 r2", "r2 r2 r2 b3 b2 r2", "r1 r3 r2 r2 y1 r1", "r2 r1 r1 r2 r2 r3",
          "r3 r1 r1 r1 r3 g2", "r1 r1 r1 r1 b3 r3"}},
        // work 63193 (cells walked, scored ones four times), 1.049 ms here
        {"ClimbedEasy3",
         PlayType::Easy,
         {"r2 r2 r1 r3 r2 r1", "r1 r1 r1 r1 r2 r2", "r3 r3 b1 r2 r1 r1", "r1 r2 r1 r1 r1 r1",
          "r3 r1 r2 r1 r2 r3", "r3 r1 r3 r1 r3 g1"}},
        // work 67074 (cells walked, scored ones four times), 1.039 ms here
        {"RandomHard",
         PlayType::Hard,
         {"r2 R90 b1 r3 r1 R300", "r1 r2 r2 r1 r1 r2", "r2 r3 r1 r2 R120 r2",
          "r2 R90 r1 R60 r3 R120", "R60 r3 r3 R300 r3 g3", "R30 R60 r1 r2 R60 r3"}},
        // work 119554 (cells walked, scored ones four times), 1.910 ms here
        {"ClimbedHard1",
         PlayType::Hard,
         {"r2 R300 r1 r3 r1 R300", "y3 r1 r2 r1 R30 r1", "r1 r3 r1 r2 g3 r2", "r1 R60 r1 R60 r3 b1",
          "y1 r3 r3 R300 r3 y3", "r3 g1 y2 r2 R60 r3"}},
        // work 87162 (cells walked, scored ones four times), 1.290 ms here
        {"ClimbedHard2",
         PlayType::Hard,
         {"R90 r3 r1 R90 b1 R60", "r1 R60 r3 r2 r1 b2", "r2 r2 r1 r2 b1 r3", "r1 r1 r1 y3 r3 y3",
          "R120 r1 r1 r1 g3 b3", "r1 R30 y3 R30 r1 R90"}},
        // work 71609 (cells walked, scored ones four times), 1.053 ms here
        {"ClimbedHard3",
         PlayType::Hard,
         {"R30 r3 R60 r1 r1 r3", "R30 r3 r2 r1 r3 r2", "r1 r1 r1 r3 r1 r1", "r1 r1 r2 r1 r2 r1",
          "r1 r1 r3 r3 r1 r2", "R90 r1 r2 r2 r1 r1"}},
    }};
    return boards;
}

} // namespace zt::test
