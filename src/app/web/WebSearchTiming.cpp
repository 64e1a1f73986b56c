// For the page's measurements (tools/web/web-bench.mjs): how long one best-path search of a given
// board takes in the page, as the game runs it for a hint or an automatic move. Players never
// call it.

#include "board/MatrixData.h"
#include "play/PlayerData.h"

#include <emscripten.h>

namespace {

zt::MatrixData::ElementMatrix& board() {
    static zt::MatrixData::ElementMatrix cells{};
    return cells;
}

} // namespace

// One cell of the board to search, 0-based row and column from the top left, as ElementData's
// ElementType and Points.
extern "C" EMSCRIPTEN_KEEPALIVE void zt_search_board_cell(int row, int col, int type, int points) {
    if (row < 0 || row >= zt::RowMax || col < 0 || col >= zt::ColMax) {
        return;
    }
    zt::ElementData& cell = board()[row][col];
    cell = zt::ElementData{};
    cell.Row = row + 1;
    cell.Col = col + 1;
    cell.ElementType = type;
    cell.Points = points;
}

// The milliseconds of the search on the board the cells made, or -1 when it found nothing.
extern "C" EMSCRIPTEN_KEEPALIVE double zt_time_best_path(int hard) {
    zt::MatrixData matrix(hard ? zt::PlayType::Hard : zt::PlayType::Easy, zt::PlayMode::MovesMode);
    matrix.Element = board();
    const double start = emscripten_get_now();
    const bool found = matrix.SearchBestPath(matrix, zt::PlayerData::SearchDepth);
    const double elapsed = emscripten_get_now() - start;
    return found ? elapsed : -1.0;
}
