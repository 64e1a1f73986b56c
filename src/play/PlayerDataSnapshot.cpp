// The best shot replayed on the board after the game: the snapshot board takes the board's
// places with views of its own, the automatic tracer draws the best path over it, and closing
// the view puts the board of the game over back.

#include "autotrace/AutoTraceController.h"
#include "board/CellPlace.h"
#include "engine/SceneObject.h"
#include "platform/Log.h"
#include "play/PlayerData.h"
#include "play/TimeBarController.h"
#include "presentation/CircleSliderController.h"
#include "presentation/ElementController.h"
#include "presentation/ElementObjectsPool.h"
#include "presentation/ElementViews.h"

namespace zt {

bool PlayerData::ChangeSnapshotScreen(std::int32_t& comboCount, std::int32_t& totalPoints,
                                      std::int32_t& elementType) {
    const std::vector<ElementData>& path = matrix->SnapShotTracedElementList;
    if (path.empty()) {
        platform::Log("PlayerData: no best shot was recorded in this game");
        return false;
    }
    elementType = path.front().ElementType;
    matrix->CalculateTotalPointsForSnapShot(path, comboCount, totalPoints);
    displays.ShowGoalDisplays(false, IsTimeMode());
    for (int row = 1; row <= RowMax; ++row) {
        for (int col = 1; col <= ColMax; ++col) {
            const CellPlace place = CellPlace::FromRow1Col1(row, col);
            removeObject(CellAt(matrix->Element, place), row, col);
            createElement(row, col, CellAt(matrix->SnapShotElement, place),
                          ElementCreateType::Snapshot, *matrix);
        }
    }
    autoPlay = zt::AutoPlay::Manual;
    if (autoTraceController == nullptr) {
        platform::Log("PlayerData: no automatic tracer; the best path is not drawn");
        return true;
    }
    autoTraceController->TraceMode = AutoTraceController::AutoTraceMode::SnapShot;
    autoTraceController->SetSnapShot(playType);
    return true;
}

void PlayerData::RecoverySnapshotScreen() {
    if (!IsTimeMode()) {
        displays.ShowGoalDisplays(true, IsTimeMode());
    }
    // The replayed trace marked the snapshot's pieces; the board of the game over has none.
    matrix->TracedElementList().clear();
    for (int row = 1; row <= RowMax; ++row) {
        for (int col = 1; col <= ColMax; ++col) {
            const CellPlace place = CellPlace::FromRow1Col1(row, col);
            removeObject(CellAt(matrix->Element, place), row, col);
            const ElementData& backup = CellAt(matrix->ElementBackup, place);
            if (backup.Row != 0 && backup.Col != 0) {
                createElement(row, col, backup, ElementCreateType::Snapshot, *matrix);
            } else {
                // A cell cleared at the game over stays empty.
                matrix->SetElementData(row, col, ElementData{}, matrix->Element);
            }
        }
    }
    if (autoTraceController != nullptr) {
        autoTraceController->ClearLine();
    }
}

void PlayerData::removeObject(ElementData& element, int row, int col) {
    (void)row;
    (void)col;
    ElementObjectReference view;
    if (!elementPool->FindUsedElementObjectReference(view, element.InstanceId)) {
        return;
    }
    ResetReturnedElementObject(view);
    // A view the next board does not take again must not stay on show where it stood.
    if (view.ControllerRef != nullptr) {
        view.ControllerRef->Park();
    }
    elementPool->DestroyElementObject(element.InstanceId);
}

} // namespace zt
