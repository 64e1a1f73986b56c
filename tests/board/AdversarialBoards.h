#pragma once

// The boards on which the best-path search works hardest that we know of, found by
// bench/slow-boards (zt_find_slow_boards --seed 16 --random 20000 --climbs 3 --steps 1500):
// the slowest of many random boards crowded with one colour, and the slowest boards a
// hill-climb over single-piece changes reached from the slowest ones. The benchmark times
// them; the tests check the search against the plain walk on them. The comments give what the
// finder measured when they were found.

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
        // 32762 cells walked, 3.302 ms here
        {"RandomEasy",
         PlayType::Easy,
         {"r2 r3 r3 r2 r1 r2", "r2 r3 r2 r1 r2 y1", "r2 r3 r1 r3 r2 y3", "r2 r2 r1 r1 r2 r1",
          "r3 r3 r1 r1 r1 y3", "r1 g3 r1 r1 r3 r3"}},
        // 39876 cells walked, 3.724 ms here
        {"ClimbedEasy1",
         PlayType::Easy,
         {"r2 r3 r3 r3 r3 r3", "r2 r3 r1 r1 r2 r1", "r2 r3 r1 r3 r2 y2", "r2 r2 r1 r1 r2 r1",
          "r3 r3 r1 r1 r1 y1", "r2 g3 r1 r1 r3 b1"}},
        // 40002 cells walked, 2.322 ms here
        {"ClimbedEasy2",
         PlayType::Easy,
         {"r2 r1 g1 r3 r3 r3", "r2 r3 r2 r2 r3 r1", "r3 r2 r1 r2 r1 r2", "r3 r2 r2 r1 r3 r1",
          "r1 r2 r3 r2 r1 r3", "r3 r1 r3 r1 r1 g1"}},
        // 35253 cells walked, 2.217 ms here
        {"ClimbedEasy3",
         PlayType::Easy,
         {"r2 r3 r3 r1 r2 r3", "r1 r2 r1 r2 r3 r1", "r3 r3 b3 r1 r2 r1", "r2 r2 r1 r2 r3 r3",
          "r1 r3 r1 r1 r1 r1", "r3 r1 r1 r2 r1 r3"}},
        // 29338 cells walked, 1.680 ms here
        {"RandomHard",
         PlayType::Hard,
         {"r2 r2 r1 r2 r3 r1", "r2 b3 r2 r2 r3 r3", "r2 r2 r3 r2 r1 r1", "r3 r1 r3 r2 r2 r3",
          "r2 y1 r1 r1 r2 r1", "r3 r2 r1 r2 r2 R120"}},
        // 43067 cells walked, 3.555 ms here
        {"ClimbedHard1",
         PlayType::Hard,
         {"r2 r2 r1 r2 r1 r2", "r1 y2 r2 r2 r3 r3", "r3 r2 r3 r1 r1 r1", "r3 r1 r3 r3 r1 r1",
          "r2 r2 r1 r1 y1 r3", "r3 r3 r1 r1 r3 y2"}},
        // 41950 cells walked, 2.229 ms here
        {"ClimbedHard2",
         PlayType::Hard,
         {"r3 r1 g3 r3 r3 r3", "r3 r1 r1 r1 r3 r3", "r3 r3 r2 r1 r1 r1", "r2 r1 r2 r3 r2 r2",
          "r1 r1 r1 r2 r1 r2", "r3 r3 r1 r3 r1 r3"}},
        // 41517 cells walked, 2.081 ms here
        {"ClimbedHard3",
         PlayType::Hard,
         {"r1 r1 r1 r1 R60 r1", "r2 r3 r1 r1 r2 y2", "r2 r3 r3 r2 r3 r2", "r2 R30 r1 r2 r1 r2",
          "r2 g3 r1 r1 r3 r3", "r1 r3 r3 r1 r2 y3"}},
    }};
    return boards;
}

} // namespace zt::test
