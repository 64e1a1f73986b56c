// Filling the board, giving each cell its view, and the colour-blind signs of the views.

#include "board/CellPlace.h"
#include "board/ElementGeneration.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "persistence/ConfigDataController.h"
#include "persistence/GameDataController.h"
#include "platform/Log.h"
#include "play/PlayerData.h"
#include "presentation/CircleSliderController.h"
#include "presentation/ColorTable.h"
#include "presentation/ElementController.h"
#include "presentation/ElementObjectsPool.h"
#include "presentation/ElementViews.h"
#include "presentation/SceneParts.h"
#include "presentation/ThemeTemplates.h"

namespace zt {

bool PlayerData::createNewElementsData(ElementCreateType createType) {
    const FillResult fill = CreateNewElementsData(
        *matrix, *levelControl, [this, createType](int, int, ElementData& placed) {
            giveElementView(placed, createType, matrix->Element);
        });
    if (!fill.HasMove) {
        reasonOfGameover = Reason::NoMoreMoves;
    }
    selectableRow = fill.SelectableRow;
    selectableCol = fill.SelectableCol;
    return true;
}

bool PlayerData::createElement(int row, int col, const ElementData& elementData,
                               ElementCreateType createType, MatrixData& targetMatrix) {
    targetMatrix.SetElementData(row, col, elementData, targetMatrix.Element);
    ElementData& placed = CellAt(targetMatrix.Element, CellPlace::FromRow1Col1(row, col));
    giveElementView(placed, createType, targetMatrix.Element);
    return true;
}

// A game saved between a resolved path and its refill holds emptied cells. The turn is finished
// here as it would have ended (the pieces above have dropped already; new ones fill the gaps)
// rather than put back to the board before the path: the path's points, goal and move were
// counted when the finger lifted, and the record holds them.
void PlayerData::restoreSavedBoard() {
    const GameData& saved = gameDataInstance->Data;
    bool hasEmptyCell = false;
    for (int row = 1; row <= RowMax; ++row) {
        for (int col = 1; col <= ColMax; ++col) {
            const CellPlace place = CellPlace::FromRow1Col1(row, col);
            ElementData entry =
                saved.Element[static_cast<std::size_t>(place.row0() * ColMax + place.col0())];
            // The saved view ids belong to the views of the earlier run.
            place.StampOn(entry);
            entry.InstanceId = 0;
            entry.State = 0;
            entry.Selected = 0;
            hasEmptyCell = hasEmptyCell || entry.ElementType == ToInt(ElementType::None);
            matrix->SetElementData(row, col, entry, matrix->Element);
        }
    }
    // The game saves after the drop; a gap below a piece (a file from elsewhere) closes first.
    matrix->DropAllElement();
    for (auto& row : matrix->Element) {
        for (ElementData& cell : row) {
            giveElementView(cell, ElementCreateType::New, matrix->Element);
        }
    }
    if (hasEmptyCell) {
        createNewElementsData(ElementCreateType::New);
        matrix->GetMaxElementInfo(maxElementNumber, maxElementType);
    }
}

// Views are made only for cells that hold a piece; an empty cell keeps no view.
void PlayerData::giveElementView(ElementData& cell, ElementCreateType createType,
                                 MatrixData::ElementMatrix& grid) {
    if (cell.ElementType == ToInt(ElementType::None)) {
        cell.InstanceId = 0;
        return;
    }
    if (elementTemplate.empty()) {
        elementTemplate = ThemeTemplatePath(World(), themeId, "/Element");
        if (elementTemplate.empty()) {
            return;
        }
    }
    ElementViewSource source;
    source.world = &World();
    source.elementTemplate = elementTemplate;
    source.parent = nullptr;
    source.themeId = themeId;
    source.player = this;
    ElementObjectReference view =
        GetElementObjectReference(*elementPool, source, cell, createType, grid);
    if (view.ObjectRef == nullptr) {
        return;
    }
    cell.InstanceId = view.InstanceId;
    setColorElementObject(cell, view);
}

void PlayerData::setColorElementObject(const ElementData& cell, ElementObjectReference& view) {
    if (colorInfo == nullptr) {
        return;
    }
    SetColorElementObject(*colorInfo, cell, view, configDataInstance->GetSign());
}

void PlayerData::setMaterialToElementObject(MatrixData::ElementSelected selectType,
                                            ElementObjectReference& view, std::int32_t elementType,
                                            std::int32_t points) {
    if (colorInfo == nullptr) {
        return;
    }
    SetMaterialToElementObject(*colorInfo, selectType, view, elementType, points,
                               pathTrace.ElementsSizeSelected());
}

// The last piece of a dot path on the hard type: the view now shows the cube of its colour.
void PlayerData::showAsCube(ElementObjectReference& view, const ElementData& cell) {
    if (view.ControllerRef != nullptr) {
        view.ControllerRef->Element.ElementType = cell.ElementType;
        view.ControllerRef->Element.Points = cell.Points;
    }
    setColorElementObject(cell, view);
    setMaterialToElementObject(MatrixData::ElementSelected::None, view, cell.ElementType,
                               cell.Points);
}

// The view flies to the path's last piece and goes back to the pool at once, so it can be
// handed out again while it still collapses.
void PlayerData::collapseView(ElementObjectReference& view, engine::Vec3 targetPoint) {
    if (view.ObjectRef != nullptr) {
        view.ObjectRef->SetLocalScale({1.0f, 1.0f, 1.0f});
        if (view.ControllerRef != nullptr) {
            view.ControllerRef->SetDestroyFlag(view.ObjectRef->WorldPosition(), targetPoint);
        }
    }
    ResetReturnedElementObject(view);
    elementPool->DestroyElementObject(view.InstanceId);
}

engine::Vec3 PlayerData::viewWorldPosition(std::int32_t instanceId) {
    ElementObjectReference view;
    if (elementPool->FindUsedElementObjectReference(view, instanceId) &&
        view.ObjectRef != nullptr) {
        return view.ObjectRef->WorldPosition();
    }
    return {};
}

void PlayerData::OnChangeColorblind(bool isOn) {
    ChangeColorBlindSign(isOn);
}

void PlayerData::ChangeColorBlindSign(bool isOn) {
    elementPool->ChangeColorBlindSign(isOn);
    displays.SetGoalSliderSigns(isOn);
}

} // namespace zt
