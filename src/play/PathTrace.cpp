#include "play/PathTrace.h"

#include "autotrace/TutorialManager.h"
#include "board/CellPlace.h"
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

bool isInsideBoard(int row, int col) {
    return row > 0 && row <= RowMax && col > 0 && col <= ColMax;
}

} // namespace

bool PathTrace::CellAt(ElementData*& element, engine::Vec3& elementPosition,
                       const engine::Vec3& position, MatrixData::ElementMatrix& grid) {
    int row = 0;
    int col = 0;
    Point3 centre;
    if (!PositionInfo::GetNearestPositionRowCol(row, col, centre, {position.x, position.y, 0.0f}) ||
        !isInsideBoard(row, col)) {
        return false;
    }
    element = &zt::CellAt(grid, CellPlace::FromRow1Col1(row, col));
    elementPosition = {centre.x, centre.y, centre.z};
    return element->ElementType != ToInt(ElementType::None);
}

bool PathTrace::Begin(int startRow, int startCol, std::int32_t elementType) {
    if (!isInsideBoard(startRow, startCol)) {
        return false;
    }
    resetPreviousRowCol();
    MatrixData::TracedList& trace = player.matrix->TracedElementList();
    const CellPlace start = CellPlace::FromRow1Col1(startRow, startCol);
    player.matrix->AddElementToTracedList(&zt::CellAt(player.matrix->Element, start), start, trace,
                                          player.matrix->Element);
    setPreviousRowCol(startRow, startCol, false);
    player.showElementTapEffect(startRow, startCol, elementType,
                                ElementTapEffectController::Size::SelectTap, true);
    if (player.displays.pathScore != nullptr) {
        player.displays.pathScore->SetPathScoreColor(ToInt(ColorInfo::GetColorType(elementType)));
    }
    ShowLooks(MatrixData::ElementSelected::Checked);
    MatrixData::ClearElementState(player.matrix->Element);
    player.HideTapHere();
    if (player.IsTimeMode() && player.tutorial.State() <= LastTimeTutorialStepThatRunsTheBar &&
        player.displays.timeBar != nullptr) {
        // A touch restarts a stopped bar, also during the level-up window.
        player.displays.timeBar->TimeBarStart();
    }
    return true;
}

bool PathTrace::Move(int startRow, int startCol, std::int32_t elementType) {
    MatrixData::TracedList& trace = player.matrix->TracedElementList();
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
            player.matrix->RemoveLastElementToTracedList(trace, player.matrix->Element, last);
            changeSelectedElementObjectReferToTracedList(MatrixData::ElementSelected::None, last,
                                                         trace);
            trace.pop_back();
            const ElementData& newLast = *trace.back();
            setPreviousRowCol(newLast.Row, newLast.Col, isComboAtLast3Elements(trace));
        }
        Score(trace);
        return false;
    }
    bool added = false;
    if (n > 0) {
        const ElementData& last = *trace.back();
        if (MatrixData::CheckTraceList(startRow, startCol, last.Row, last.Col, elementType,
                                       last.ElementType)) {
            const CellPlace place = CellPlace::FromRow1Col1(startRow, startCol);
            player.matrix->AddElementToTracedList(&zt::CellAt(player.matrix->Element, place), place,
                                                  trace, player.matrix->Element);
            ShowLooks(MatrixData::ElementSelected::Checked);
            setPreviousRowCol(startRow, startCol, isComboAtLast3Elements(trace));
            player.showElementTapEffect(startRow, startCol, elementType,
                                        ElementTapEffectController::Size::SelectTap, true);
            player.tutorial.CompleteByCube(elementType);
            added = true;
        }
    }
    Score(trace);
    return added;
}

// Scores the trace, gives every entry its look (a combo run shows enlarged, with ten times its
// number) and shows the score above the board.
void PathTrace::Score(MatrixData::TracedList& tracedElementList) {
    const PathScore score = ScorePath(std::span<ElementData* const>(tracedElementList));
    for (int i = 0; i < static_cast<int>(tracedElementList.size()); ++i) {
        const bool inCombo = i < static_cast<int>(score.InComboRun.size()) && score.InComboRun[i];
        changeMaterialToElementObject(inCombo ? MatrixData::ElementSelected::Combo
                                              : MatrixData::ElementSelected::Checked,
                                      i, tracedElementList);
    }
    comboCount = score.ComboCount;
    pathTotalPoints = score.Total;
    player.tutorial.CompleteByCombo(comboCount);
    if (player.displays.pathScore != nullptr) {
        player.displays.pathScore->SetPathScore(pathTotalPoints, comboCount, UiText("Combo"));
    }
}

bool PathTrace::isComboAtLast3Elements(const MatrixData::TracedList& traceList) const {
    return LastThreeEqual(std::span<ElementData* const>(traceList));
}

void PathTrace::setPreviousRowCol(int row, int col, bool isCombo) {
    if (row == previousRow && col == previousCol) {
        return;
    }
    previousRow = row;
    previousCol = col;
    playSound(isCombo ? "TraceLineCombo" : "TraceLine");
}

void PathTrace::Reset() {
    comboCount = 0;
    pathTotalPoints = 0;
    elementsSizeSelected = ElementSizeSelected;
}

void PathTrace::resetPreviousRowCol() {
    previousRow = 0;
    previousCol = 0;
}

void PathTrace::ShowLooks(MatrixData::ElementSelected selectType) {
    MatrixData::TracedList& trace = player.matrix->TracedElementList();
    for (int i = 0; i < static_cast<int>(trace.size()); ++i) {
        changeMaterialToElementObject(selectType, i, trace);
    }
}

void PathTrace::changeSelectedElementObjectReferToTracedList(MatrixData::ElementSelected selectType,
                                                             int idx,
                                                             MatrixData::TracedList& list) {
    changeMaterialToElementObject(selectType, idx, list);
}

void PathTrace::changeMaterialToElementObject(MatrixData::ElementSelected selectType, int idx,
                                              MatrixData::TracedList& list) {
    if (idx < 0 || idx >= static_cast<int>(list.size())) {
        return;
    }
    const ElementData& entry = *list[static_cast<std::size_t>(idx)];
    ElementObjectReference view;
    if (!player.elementPool->FindUsedElementObjectReference(view, entry.InstanceId)) {
        return;
    }
    player.setMaterialToElementObject(selectType, view, entry.ElementType, entry.Points);
}

// The trace sounds go through the displays' sound hook, which the sound controller serves.
void PathTrace::playSound(std::string_view clip) {
    PlayUiSound(clip == "TraceLineCombo" ? UiSound::TraceLineCombo : UiSound::TraceLine);
}

} // namespace zt
