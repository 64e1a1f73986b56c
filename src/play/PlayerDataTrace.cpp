// Starting, extending and scoring a trace, and the selection looks of the traced views.

#include "autotrace/TutorialManager.h"
#include "board/PathScore.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "play/PlayerData.h"
#include "play/TimeBarController.h"
#include "presentation/ElementObjectsPool.h"
#include "presentation/PositionInfo.h"
#include "presentation/UIPathScoreController.h"
#include "services/UiServices.h"

#include <string>

namespace zt {
namespace {

// The tutorial step up to which a touch in time mode starts the bar.
constexpr std::int32_t LastTimeTutorialStepThatRunsTheBar = 4;

// Rows and columns count from 1 here, as they do in the stored Row and Col, so 0 is off the board
// and RowMax is still on it. Callers subtract 1 before they index a grid: row 1 is grid[0].
bool isInsideBoard(int row, int col) {
    return row > 0 && row <= RowMax && col > 0 && col <= ColMax;
}

} // namespace

// Turns a world position into the cell under it. False has two meanings: off the board both
// outputs are left untouched, while on an empty cell they are already set. Callers must therefore
// go by the result and not by whether element was filled in.
bool PlayerData::GetElementData(ElementData*& element, engine::Vec3& elementPosition,
                                engine::Vec3 position, MatrixData::ElementMatrix& grid) {
    int row = 0;
    int col = 0;
    Point3 centre;
    if (!PositionInfo::GetNearestPositionRowCol(row, col, centre, {position.x, position.y, 0.0f}) ||
        !isInsideBoard(row, col)) {
        return false;
    }
    element = &grid[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)];
    elementPosition = {centre.x, centre.y, centre.z};
    return element->ElementType != ToInt(ElementType::None);
}

bool PlayerData::BeginTouchScreen(int startRow, int startCol, std::int32_t elementType) {
    if (!isInsideBoard(startRow, startCol)) {
        return false;
    }
    resetPreviousRowCol();
    MatrixData::TracedList& trace = matrix->TracedElementList();
    ElementData& cell = matrix->Element[static_cast<std::size_t>(startRow - 1)]
                                       [static_cast<std::size_t>(startCol - 1)];
    matrix->AddElementToTracedList(&cell, startRow - 1, startCol - 1, trace, matrix->Element);
    setPreviousRowCol(startRow, startCol, false);
    showElementTapEffect(startRow, startCol, elementType,
                         ElementTapEffectController::Size::SelectTap, true);
    if (displays.pathScore != nullptr) {
        displays.pathScore->SetPathScoreColor(ToInt(ColorInfo::GetColorType(elementType)));
    }
    changeElementObjectReferToTracedList(MatrixData::ElementSelected::Checked);
    MatrixData::ClearElementState(matrix->Element);
    HideTapHere();
    if (IsTimeMode() && tutorial.State() <= LastTimeTutorialStepThatRunsTheBar &&
        displays.timeBar != nullptr) {
        // A touch restarts a stopped bar, also during the level-up window.
        displays.timeBar->TimeBarStart();
    }
    return true;
}

bool PlayerData::MoveTouchScreen(int startRow, int startCol, std::int32_t elementType) {
    MatrixData::TracedList& trace = matrix->TracedElementList();
    const int n = static_cast<int>(trace.size());
    int tracedIndex = -1;
    for (int i = 0; i < n; ++i) {
        if (trace[i]->Row == startRow && trace[i]->Col == startCol) {
            tracedIndex = i;
            break;
        }
    }
    if (tracedIndex >= 0) {
        if (tracedIndex == n - 2) {
            // Back onto the cell before the last: the last one leaves the trace.
            const int last = n - 1;
            matrix->RemoveLastElementToTracedList(trace, matrix->Element, last);
            changeSelectedElementObjectReferToTracedList(MatrixData::ElementSelected::None, last,
                                                         trace);
            trace.pop_back();
            const ElementData& newLast = *trace.back();
            setPreviousRowCol(newLast.Row, newLast.Col, isComboAtLast3Elements(trace));
        }
        calculatePointsFromTraceList(trace);
        return false;
    }
    bool added = false;
    if (n > 0) {
        const ElementData& last = *trace.back();
        if (MatrixData::CheckTraceList(startRow, startCol, last.Row, last.Col, elementType,
                                       last.ElementType)) {
            ElementData& cell = matrix->Element[static_cast<std::size_t>(startRow - 1)]
                                               [static_cast<std::size_t>(startCol - 1)];
            matrix->AddElementToTracedList(&cell, startRow - 1, startCol - 1, trace,
                                           matrix->Element);
            changeElementObjectReferToTracedList(MatrixData::ElementSelected::Checked);
            setPreviousRowCol(startRow, startCol, isComboAtLast3Elements(trace));
            showElementTapEffect(startRow, startCol, elementType,
                                 ElementTapEffectController::Size::SelectTap, true);
            tutorial.CompleteByCube(elementType);
            added = true;
        }
    }
    calculatePointsFromTraceList(trace);
    return added;
}

// Scores the trace, gives every entry its look (a combo run shows enlarged, with ten times its
// number) and shows the score above the board.
void PlayerData::calculatePointsFromTraceList(MatrixData::TracedList& tracedElementList) {
    const PathScore score = ScorePath(std::span<ElementData* const>(tracedElementList));
    for (int i = 0; i < static_cast<int>(tracedElementList.size()); ++i) {
        const bool inCombo = i < static_cast<int>(score.InComboRun.size()) && score.InComboRun[i];
        changeMaterialToElementObject(inCombo ? MatrixData::ElementSelected::Combo
                                              : MatrixData::ElementSelected::Checked,
                                      i, tracedElementList);
    }
    comboCount = score.ComboCount;
    pathTotalPoints = score.Total;
    tutorial.CompleteByCombo(comboCount);
    if (displays.pathScore != nullptr) {
        displays.pathScore->SetPathScore(pathTotalPoints, comboCount, UiText("Combo"));
    }
}

bool PlayerData::isComboAtLast3Elements(const MatrixData::TracedList& traceList) const {
    return LastThreeEqual(std::span<ElementData* const>(traceList));
}

void PlayerData::setPreviousRowCol(int row, int col, bool isCombo) {
    // Touch moves can report the same cell many times; only a change of cell is remembered and
    // heard.
    if (row == previousRow && col == previousCol) {
        return;
    }
    previousRow = row;
    previousCol = col;
    playSound(isCombo ? "TraceLineCombo" : "TraceLine");
}

void PlayerData::resetPreviousRowCol() {
    // 0 is no valid row or column, so the next cell always differs from it.
    previousRow = 0;
    previousCol = 0;
}

void PlayerData::changeElementObjectReferToTracedList(MatrixData::ElementSelected selectType) {
    MatrixData::TracedList& trace = matrix->TracedElementList();
    for (int i = 0; i < static_cast<int>(trace.size()); ++i) {
        changeMaterialToElementObject(selectType, i, trace);
    }
}

void PlayerData::changeSelectedElementObjectReferToTracedList(
    MatrixData::ElementSelected selectType, int idx, MatrixData::TracedList& list) {
    changeMaterialToElementObject(selectType, idx, list);
}

// Gives one traced entry's view its look, with the entry's own points for the number. An index
// outside the list or an entry without a view in use is skipped silently.
void PlayerData::changeMaterialToElementObject(MatrixData::ElementSelected selectType, int idx,
                                               MatrixData::TracedList& list) {
    if (idx < 0 || idx >= static_cast<int>(list.size())) {
        return;
    }
    const ElementData& entry = *list[static_cast<std::size_t>(idx)];
    ElementObjectReference view;
    // The view is found by instance id and not by cell, so it is the right one wherever the piece
    // stands.
    if (!elementPool->FindUsedElementObjectReference(view, entry.InstanceId)) {
        return;
    }
    setMaterialToElementObject(selectType, view, entry.ElementType, entry.Points);
}

MatrixData::TracedList& PlayerData::GetTracedList() {
    return matrix->TracedElementList();
}

// The trace sounds go through the displays' sound hook, which the sound controller serves.
void PlayerData::playSound(std::string_view clip) {
    // Any other clip name falls back to the plain trace sound.
    PlayUiSound(clip == "TraceLineCombo" ? UiSound::TraceLineCombo : UiSound::TraceLine);
}

} // namespace zt
