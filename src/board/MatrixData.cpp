#include "board/MatrixData.h"

#include "board/Arithmetic.h"
#include "board/CellPlace.h"
#include "board/Diagnostics.h"
#include "board/PathScore.h"

#include <algorithm>
#include <string>

namespace zt {
namespace {

// A lone cell is no group and a group of two is no move; this limit is never reached on a
// 36-cell board, it only bounds a broken grid.
constexpr int GroupSearchMaxDepth = 100;

void resetPlaces(MatrixData::ElementMatrix& grid) {
    for (int r = 0; r < RowMax; ++r) {
        for (int c = 0; c < ColMax; ++c) {
            grid[r][c] = ElementData{};
            CellPlace::FromRow0Col0(r, c).StampOn(grid[r][c]);
        }
    }
}

} // namespace

MatrixData::MatrixData(PlayType paraPlayType, PlayMode paraPlayMode)
    : playType(paraPlayType), playTypeMode(zt::GetPlayTypeMode(paraPlayType, paraPlayMode)) {
    ClearData();
    if (playType == PlayType::Hard) {
        elementMax = 8;
        evalMatrix.assign(ColorInfo::ColorCount, EvalMatrix{});
    } else {
        elementMax = 4;
    }
    BestPath.assign(static_cast<std::size_t>(elementMax), ElementsPathList{});
    TutorialPath = ElementsPathList{};
}

bool MatrixData::IsNormalElementType(std::int32_t elementType) {
    // A range test, which works only while the dot and cube types form one unbroken run in the
    // enum.
    return elementType >= ToInt(ElementType::DotRed) &&
           elementType <= ToInt(ElementType::CubeGreen);
}

void MatrixData::ClearData() {
    resetPlaces(Element);
    resetPlaces(SnapShotElement);
    resetPlaces(ElementBackup);
}

const ElementData* MatrixData::cellAt(int row, int col, const char* reader) const {
    const CellPlace place = CellPlace::FromRow1Col1(row, col);
    if (!place.OnBoard()) {
        BoardLog(std::string("MatrixData ") + reader +
                 " outside the board row:" + std::to_string(row) + " Col:" + std::to_string(col));
        return nullptr;
    }
    return &CellAt(Element, place);
}

std::int32_t MatrixData::GetObjectId(int row, int col) const {
    const ElementData* cell = cellAt(row, col, "GetObjectId");
    return cell ? cell->InstanceId : 0;
}

std::int32_t MatrixData::GetElementType(int row, int col) const {
    const ElementData* cell = cellAt(row, col, "GetElementType");
    return cell ? cell->ElementType : ToInt(ElementType::None);
}

std::int32_t MatrixData::GetPoints(int row, int col) const {
    const ElementData* cell = cellAt(row, col, "GetPoints");
    return cell ? cell->Points : 0;
}

std::int32_t MatrixData::GetCount(int row, int col) const {
    const ElementData* cell = cellAt(row, col, "GetCount");
    return cell ? cell->Count : 0;
}

void MatrixData::SetElementData(int row, int col, const ElementData& tmpElement,
                                ElementMatrix& tmpElementMatrix) {
    const CellPlace place = CellPlace::FromRow1Col1(row, col);
    if (!place.OnBoard()) {
        BoardLog("MatrixData SetElementData outside the board row:" + std::to_string(row) +
                 " Col:" + std::to_string(col));
        return;
    }
    CellAt(tmpElementMatrix, place) = tmpElement;
}

void MatrixData::AddElementToTracedList(ElementData* element, int row, int col,
                                        TracedList& tracedElementList,
                                        ElementMatrix& elementMatrix) {
    AddElementToTracedList(element, CellPlace::FromRow0Col0(row, col), tracedElementList,
                           elementMatrix);
}

void MatrixData::AddElementToTracedList(ElementData* element, CellPlace place,
                                        TracedList& tracedElementList,
                                        ElementMatrix& elementMatrix) {
    if (element == nullptr || !place.OnBoard()) {
        BoardLog("MatrixData AddElementToTracedList refused row:" + std::to_string(place.row0()) +
                 " Col:" + std::to_string(place.col0()));
        return;
    }
    const bool traced =
        std::any_of(tracedElementList.begin(), tracedElementList.end(),
                    [&](const ElementData* entry) { return place.IsPlaceOf(*entry); });
    if (traced) {
        return;
    }
    CellAt(elementMatrix, place).Selected = ToInt(ElementSelected::Checked);
    tracedElementList.push_back(element);
}

void MatrixData::RemoveLastElementToTracedList(TracedList& tracedElementList,
                                               ElementMatrix& elementMatrix, int removeIdx) {
    if (removeIdx < 0 || removeIdx >= static_cast<int>(tracedElementList.size())) {
        BoardLog("MatrixData RemoveLastElementToTracedList no entry " + std::to_string(removeIdx));
        return;
    }
    const ElementData* entry = tracedElementList[static_cast<std::size_t>(removeIdx)];
    const CellPlace place = CellPlace::Of(*entry);
    if (!place.OnBoard()) {
        BoardLog("MatrixData RemoveLastElementToTracedList entry without a place row:" +
                 std::to_string(entry->Row) + " Col:" + std::to_string(entry->Col));
        return;
    }
    CellAt(elementMatrix, place).Selected = ToInt(ElementSelected::None);
}

bool MatrixData::CheckTraceList(int startRow, int startCol, int traceLastRow, int traceLastCol,
                                std::int32_t elementType, std::int32_t tracedElementType) {
    const int rowStep = traceLastRow - startRow;
    const int colStep = traceLastCol - startCol;
    // All eight neighbours count: from (3, 3), (4, 4) touches and (3, 5) does not. The OR is 0
    // only when both steps are 0, which rules out the cell itself.
    const bool touching =
        rowStep >= -1 && rowStep <= 1 && colStep >= -1 && colStep <= 1 && (rowStep | colStep) != 0;
    return touching && elementType == tracedElementType;
}

void MatrixData::ClearElementState(ElementMatrix& elementMatrix) {
    for (auto& row : elementMatrix) {
        for (ElementData& cell : row) {
            cell.State = ToInt(ElementStatus::Ready);
        }
    }
}

// Resets the path marks in Selected; the search marks in State stay until ClearElementState.
void MatrixData::SetNoneToStateOfAllElement(ElementMatrix& elementMatrix) {
    for (auto& row : elementMatrix) {
        for (ElementData& cell : row) {
            cell.Selected = ToInt(ElementSelected::None);
        }
    }
}

bool MatrixData::isEqualElementType(CellPlace place, std::int32_t elementType,
                                    const ElementMatrix& elementMatrix) {
    if (!place.OnBoard()) {
        return false;
    }
    const ElementData& cell = CellAt(elementMatrix, place);
    return cell.State == ToInt(ElementStatus::Ready) && cell.ElementType == elementType;
}

int MatrixData::SearchMatrix(std::int32_t elementType, int startRowIdx, int startColIdx, int& depth,
                             ElementMatrix& elementMatrix, TracedList& connectedList,
                             int maxDepth) {
    if (depth >= maxDepth) {
        BoardLog("SearchMatrix Max Depth");
        return depth;
    }
    for (int rowStep = -1; rowStep <= 1; ++rowStep) {
        for (int colStep = -1; colStep <= 1; ++colStep) {
            if (rowStep == 0 && colStep == 0) {
                continue;
            }
            const CellPlace next =
                CellPlace::FromRow0Col0(startRowIdx + rowStep, startColIdx + colStep);
            if (!isEqualElementType(next, elementType, elementMatrix)) {
                continue;
            }
            ElementData& neighbour = CellAt(elementMatrix, next);
            neighbour.State = ToInt(ElementStatus::Checked);
            depth += 1;
            connectedList.push_back(&neighbour);
            depth = SearchMatrix(elementType, next.row0(), next.col0(), depth, elementMatrix,
                                 connectedList, maxDepth);
        }
    }
    return depth;
}

int MatrixData::countConnectedElementsList(CellPlace start, std::int32_t elementType,
                                           ElementMatrix& elementMatrix) {
    TracedList connected;
    int depth = 0;
    if (IsNormalElementType(elementType)) {
        (void)SearchMatrix(elementType, start.row0(), start.col0(), depth, elementMatrix, connected,
                           GroupSearchMaxDepth);
    }
    return static_cast<int>(connected.size());
}

bool MatrixData::CheckNoMoreMove(ElementMatrix& tmpElementMatrix, int& okRow, int& okCol) {
    okRow = 0;
    okCol = 0;
    ClearElementState(tmpElementMatrix);
    // The marks stay set from one start cell to the next, so each group is counted once, from
    // its first cell in reading order.
    for (int row = 0; row < RowMax; ++row) {
        for (int col = 0; col < ColMax; ++col) {
            const CellPlace place = CellPlace::FromRow0Col0(row, col);
            const std::int32_t type = CellAt(tmpElementMatrix, place).ElementType;
            if (countConnectedElementsList(place, type, tmpElementMatrix) > 2) {
                okRow = place.row1();
                okCol = place.col1();
                return true;
            }
        }
    }
    return false;
}

void MatrixData::dropElement(ElementData& srcElement, ElementData& dstElement, CellPlace dstPlace) {
    if (dstElement.ElementType != ToInt(ElementType::None)) {
        return;
    }
    srcElement.CopyElement(dstElement);
    dstPlace.StampOn(dstElement);
    srcElement.ClearData();
}

void MatrixData::DropAllElement() {
    // Each pass moves every piece at most one row down; RowMax - 1 passes close every gap.
    for (int col = 0; col < ColMax; ++col) {
        for (int pass = 0; pass < RowMax - 1; ++pass) {
            for (int i = RowMax - 2; i >= 0; --i) {
                dropElement(Element[i][col], Element[i + 1][col],
                            CellPlace::FromRow0Col0(i + 1, col));
            }
        }
    }
}

void MatrixData::GetSumEachElementsPoints(std::vector<std::int32_t>& elementsPoints,
                                          std::vector<std::int32_t>& elementsNumbers,
                                          int elementMax) const {
    const std::size_t slots = elementMax > 0 ? static_cast<std::size_t>(elementMax) : 0;
    elementsPoints.assign(slots, 0);
    elementsNumbers.assign(slots, 0);
    for (const auto& row : Element) {
        for (const ElementData& cell : row) {
            // Type 1 goes to slot 0. The parameter elementMax hides the member of that name, so
            // the caller sets the range: 4 sums types 1 to 4 and skips higher ones.
            const int index = cell.ElementType - 1;
            if (index < 0 || index >= elementMax) {
                continue;
            }
            std::int32_t& points = elementsPoints[static_cast<std::size_t>(index)];
            points = SaturateToInt32(static_cast<std::int64_t>(points) + cell.Points);
            elementsNumbers[static_cast<std::size_t>(index)] += 1;
        }
    }
}

std::int32_t MatrixData::CalculateTotalPointsForSnapShot(const TracedList& elementList,
                                                         std::int32_t& comboCount,
                                                         std::int32_t& sum) const {
    // The total goes out both through sum and as the return value; what comboCount and sum held
    // before is overwritten.
    const PathScore score = ScorePath(elementList);
    comboCount = score.ComboCount;
    sum = score.Total;
    return sum;
}

std::int32_t
MatrixData::CalculateTotalPointsForSnapShot(const std::vector<ElementData>& elementList,
                                            std::int32_t& comboCount, std::int32_t& sum) const {
    // Takes elements held by value, so the list can be scored without pointers into a grid.
    const PathScore score = ScorePath(elementList);
    comboCount = score.ComboCount;
    sum = score.Total;
    return sum;
}

} // namespace zt
