#pragma once

// Ranks for a run of a board's rows in the board's order, read without counting each one: a
// row tied with the one before shares its rank, any other row's rank is its place on the board
// (every row before it is better). Both backends rank their windows this way.

#include "server/store/Store.h"

#include <cstdint>
#include <vector>

namespace zt::server {

// rows: consecutive rows in board order; the first has rank firstRank and is at place
// firstPlace (1 for the top), which is more than its rank when it ties with rows before it.
void RankInOrder(std::vector<BoardRow>& rows, std::int64_t firstRank, std::int64_t firstPlace);

} // namespace zt::server
