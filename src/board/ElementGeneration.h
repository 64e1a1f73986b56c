#pragma once

// Filling the empty cells of a board with new pieces: the first board of a game and the refill
// after every resolved path.
//
// The fill draws a whole set of new pieces into a scratch copy of the board and keeps it only if
// the board then holds a playable group; it tries up to 101 times before it gives up and places
// the last attempt anyway (the game then ends for lack of moves). Colours and numbers come from
// the LevelController's pool and random source, so a seeded game fills the same way every time.
//
// This is the rules' half of the fill. The play controller wraps it and gives each placed piece
// its view through the onPlaced hook, which sees the board's record after it was stored.

#include "board/ElementData.h"
#include "board/LevelController.h"
#include "board/MatrixData.h"

#include <functional>
#include <vector>

namespace zt {

// The attempts a fill makes before it settles for a board without a group.
inline constexpr int MaxFillAttempts = 101;

struct FillResult {
    // Whether the filled board holds a group of three or more.
    bool HasMove = false;
    // The first cell of such a group in row-major order (1-based), 0 and 0 when there is none.
    int SelectableRow = 0;
    int SelectableCol = 0;
    // Attempts made, 1 to MaxFillAttempts.
    int Attempts = 0;
};

// Called for every new piece once it is stored on the board, in row-major order, with its
// 1-based place and the board's record.
using PlacedElementHook = std::function<void(int row, int col, ElementData& placed)>;

// Gives a new record its place, a colour from the pool and a number; every other field is 0.
void CreateNewElementData(LevelController& level, ElementData& elementData, int row, int col);

// One attempt: every cell of scratch takes the board's record where the board holds a piece and
// a new piece where it is empty; the new pieces are appended to newElements, row-major. The board
// is not touched.
void CreateNewElements(LevelController& level, MatrixData::ElementMatrix& scratch,
                       const MatrixData::ElementMatrix& board,
                       std::vector<ElementData>& newElements);

// Fills every empty cell of matrix's board (see above) and reports whether the result can be
// played on.
FillResult CreateNewElementsData(MatrixData& matrix, LevelController& level,
                                 const PlacedElementHook& onPlaced = {});

} // namespace zt
