#include "board/CellPlace.h"
#include "board/ElementGeneration.h"

namespace zt {

void CreateNewElementData(LevelController& level, ElementData& elementData, int row, int col) {
    elementData = ElementData{};
    elementData.Row = row;
    elementData.Col = col;
    // Colour is drawn before number from the level's one random source; swapping the two would
    // change seeded games.
    elementData.ElementType = level.PullElementType();
    elementData.Points = level.PullPoints();
}

void CreateNewElements(LevelController& level, MatrixData::ElementMatrix& scratch,
                       const MatrixData::ElementMatrix& board,
                       std::vector<ElementData>& newElements) {
    for (int r = 0; r < RowMax; ++r) {
        for (int c = 0; c < ColMax; ++c) {
            const ElementData& existing = board[r][c];
            ElementData& cell = scratch[r][c];
            if (existing.ElementType != ToInt(ElementType::None)) {
                existing.CopyElement(cell);
                continue;
            }
            const CellPlace place = CellPlace::FromRow0Col0(r, c);
            CreateNewElementData(level, cell, place.row1(), place.col1());
            newElements.push_back(cell);
        }
    }
}

FillResult CreateNewElementsData(MatrixData& matrix, LevelController& level,
                                 const PlacedElementHook& onPlaced) {
    level.GetSumElementsPoints(matrix);

    MatrixData::ElementMatrix scratch{};
    std::vector<ElementData> newElements;
    newElements.reserve(RowMax * ColMax);
    FillResult result;
    for (int attempt = 0; attempt < MaxFillAttempts; ++attempt) {
        newElements.clear();
        CreateNewElements(level, scratch, matrix.Element, newElements);
        result.Attempts = attempt + 1;
        int okRow = 0;
        int okCol = 0;
        if (matrix.CheckNoMoreMove(scratch, okRow, okCol)) {
            break;
        }
        // Without an empty cell every further attempt would rebuild the same board.
        if (newElements.empty()) {
            break;
        }
    }

    for (const ElementData& element : newElements) {
        matrix.SetElementData(element.Row, element.Col, element, matrix.Element);
        if (onPlaced) {
            onPlaced(element.Row, element.Col, CellAt(matrix.Element, CellPlace::Of(element)));
        }
    }

    result.HasMove =
        matrix.CheckNoMoreMove(matrix.Element, result.SelectableRow, result.SelectableCol);
    return result;
}

} // namespace zt
