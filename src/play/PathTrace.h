#pragma once

// The trace in progress: starting it on a cell, extending it or stepping it back, scoring it,
// and the looks of its pieces (a combo run shows enlarged). It keeps the path's combos and
// points for the turn that resolves it, the last cell it sounded for, and the scale of a
// selected piece; the board and the trace list itself are the board's (MatrixData).

#include "board/MatrixData.h"
#include "engine/Math.h"

#include <cstdint>
#include <string_view>

namespace zt {

class PlayerData;

class PathTrace {
public:
    static constexpr float ElementSizeSelected = 1.0f;

    explicit PathTrace(PlayerData& player) : player(player) {}

    // The cell under a world point: false when the point hits no cell or the cell is empty.
    bool CellAt(ElementData*& element, engine::Vec3& elementPosition, const engine::Vec3& position,
                MatrixData::ElementMatrix& grid);
    // 1-based row and column. Starts a trace on that cell.
    bool Begin(int startRow, int startCol, std::int32_t elementType);
    // Extends the trace onto the cell (true), steps back when it is the cell before the last, or
    // refuses a cell that does not follow the last one.
    bool Move(int startRow, int startCol, std::int32_t elementType);
    // Scores the trace, gives every entry its look and shows the score above the board.
    void Score(MatrixData::TracedList& tracedElementList);
    // Every traced piece takes the look of selectType.
    void ShowLooks(MatrixData::ElementSelected selectType);

    // A fresh game: no path scored yet, selected pieces at their ordinary scale.
    void Reset();
    std::int32_t ComboCount() const { return comboCount; }
    std::int32_t PathTotalPoints() const { return pathTotalPoints; }
    // The path's points went into the cube it made.
    void ClearPathTotalPoints() { pathTotalPoints = 0; }
    float ElementsSizeSelected() const { return elementsSizeSelected; }
    void SetElementsSizeSelected(float size) { elementsSizeSelected = size; }

private:
    bool isComboAtLast3Elements(const MatrixData::TracedList& traceList) const;
    void setPreviousRowCol(int row, int col, bool isCombo);
    void resetPreviousRowCol();
    void changeSelectedElementObjectReferToTracedList(MatrixData::ElementSelected selectType,
                                                      int idx, MatrixData::TracedList& list);
    void changeMaterialToElementObject(MatrixData::ElementSelected selectType, int idx,
                                       MatrixData::TracedList& list);
    void playSound(std::string_view clip);

    PlayerData& player;
    std::int32_t comboCount = 0;
    std::int32_t pathTotalPoints = 0;
    float elementsSizeSelected = ElementSizeSelected;
    int previousRow = 0;
    int previousCol = 0;
};

} // namespace zt
