// The best shot of a game (the board and the path of its highest-scoring trace), the board at
// game over and the highest piece.

#include "board/Diagnostics.h"
#include "board/MatrixData.h"

#include <string>

namespace zt {

void MatrixData::TakeSnapShot() {
    std::int32_t comboCount = 0;
    std::int32_t sum = 0;
    const std::int32_t score = CalculateTotalPointsForSnapShot(tracedElementList, comboCount, sum);
    if (snapShotPoints >= score) {
        return;
    }
    snapShotPoints = score;
    // The traced pieces are still on the board, marked as selected; the replay shows them so.
    SnapShotElement = Element;
    SnapShotTracedElementList.clear();
    for (const ElementData* entry : tracedElementList) {
        SnapShotTracedElementList.push_back(*entry);
    }
}

void MatrixData::SetSnapShotElementFromGameData(
    std::span<const ElementData> savedSnapShotElement,
    std::span<const ElementData> snapShotTracedElementArray) {
    constexpr std::size_t cells = RowMax * ColMax;
    if (savedSnapShotElement.size() != cells) {
        BoardLog("MatrixData SetSnapShotElementFromGameData saved cells:" +
                 std::to_string(savedSnapShotElement.size()));
    }
    for (int i = 0; i < RowMax; ++i) {
        for (int j = 0; j < ColMax; ++j) {
            const auto index = static_cast<std::size_t>(i * ColMax + j);
            ElementData& target = SnapShotElement[i][j];
            if (index < savedSnapShotElement.size()) {
                savedSnapShotElement[index].CopyElement(target);
            } else {
                // A short saved board leaves the rest of the snapshot empty, as a new game has it.
                target = ElementData{};
                CellPlace::FromRow0Col0(i, j).StampOn(target);
            }
        }
    }
    SnapShotTracedElementList.assign(snapShotTracedElementArray.begin(),
                                     snapShotTracedElementArray.end());
}

void MatrixData::BackupElementDataForSnapshot() {
    ElementBackup = Element;
}

void MatrixData::GetMaxElementInfo(std::int32_t& maxElementNumber,
                                   std::int32_t& maxElementType) const {
    for (const auto& row : Element) {
        for (const ElementData& cell : row) {
            if (cell.ElementType != ToInt(ElementType::None) && cell.Points > maxElementNumber) {
                maxElementNumber = cell.Points;
                maxElementType = cell.ElementType - 1;
            }
        }
    }
}

} // namespace zt
