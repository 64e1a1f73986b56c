#include "presentation/ElementViews.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "presentation/ColorTable.h"
#include "presentation/ElementController.h"
#include "presentation/ElementLook.h"
#include "presentation/NumberInk.h"
#include "presentation/PositionInfo.h"
#include "presentation/SceneParts.h"

namespace zt {

namespace {

constexpr std::string_view kWho = "ElementViews";
// A piece falling in after a turn starts this far above its cell.
constexpr float kReuseRaise = 2.0f;

engine::Vec3 startPosition(const ElementData& cell, ElementCreateType createType) {
    const Point3 p = PositionInfo::GetPositionRowCol(CellPlace::Of(cell));
    const float raise = createType == ElementCreateType::Reuse ? kReuseRaise : 0.0f;
    return {p.x, p.y + raise, p.z};
}

void startFallIfNeeded(ElementController& controller, const ElementData& cell,
                       ElementCreateType createType) {
    if (createType == ElementCreateType::New) {
        // Appears in place: a pooled view must not go on falling or collapsing elsewhere.
        controller.ResetDropSetting();
        controller.ShouldDelete(false);
        return;
    }
    const CellPlace place = CellPlace::Of(cell);
    controller.StartMoveToRow(place.row0(), place.col0());
    if (createType == ElementCreateType::Snapshot) {
        controller.DontRotate(true);
    }
}

void linkCell(MatrixData::ElementMatrix& elementMatrix, const ElementData& cell,
              std::int32_t instanceId) {
    const CellPlace place = CellPlace::Of(cell);
    if (place.OnBoard()) {
        CellAt(elementMatrix, place).InstanceId = instanceId;
    }
}

// The controller's copy describes the cell the view now shows (type, points, place), so that a
// pooled view spins only when it really shows a cube.
void copyCell(ElementController& controller, const ElementData& cell, std::int32_t instanceId) {
    cell.CopyElement(controller.Element);
    // Set after the copy, so the view's own id stands whatever id the cell brought along.
    controller.Element.InstanceId = instanceId;
}

void setNumberInk(engine::SceneObject* numberRef, const engine::MaterialRef& material,
                  std::int32_t elementType) {
    if (material) {
        SetLabelColor(numberRef, NumberInk(PieceFace(*material, GetElementShape(elementType))));
    }
}

} // namespace

ElementObjectReference GetElementObjectReference(ElementObjectsPool& pool,
                                                 const ElementViewSource& source,
                                                 const ElementData& tmpElement,
                                                 ElementCreateType createType,
                                                 MatrixData::ElementMatrix& elementMatrix) {
    const engine::Vec3 at = startPosition(tmpElement, createType);
    ElementObjectReference ref;
    // A pooled view keeps the theme and player it was given when made; they are not set again
    // here.
    if (pool.FindReusedElementObject(ref)) {
        // A free view may be parked or in the middle of a collapse, and a fall begins wherever the
        // object stands, so it is placed first.
        ref.ObjectRef->SetWorldPosition(at);
        startFallIfNeeded(*ref.ControllerRef, tmpElement, createType);
        copyCell(*ref.ControllerRef, tmpElement, ref.InstanceId);
        linkCell(elementMatrix, tmpElement, ref.InstanceId);
        return ref;
    }

    // Checked only once the pool has no free view. The failures from here on return an empty
    // reference with id 0 and leave board and pool unchanged, so callers must be ready for null
    // pointers.
    if (source.world == nullptr) {
        platform::Log("ElementViews: no world to make a piece view in");
        return {};
    }
    engine::SceneObject* view =
        source.world->Instantiate(source.elementTemplate, source.parent, false);
    if (view == nullptr) {
        platform::Log("ElementViews: the piece template \"" + source.elementTemplate +
                      "\" could not be made");
        return {};
    }
    auto* controller = view->GetComponent<ElementController>();
    if (controller == nullptr) {
        platform::Log("ElementViews: the piece template has no ElementController; one is added");
        controller = &view->AddComponent<ElementController>();
    }
    view->SetWorldPosition(at);
    controller->ThemeId(source.themeId);
    controller->Player = source.player;
    startFallIfNeeded(*controller, tmpElement, createType);

    // Ids count from 1 in creation order: 0 stays "no view" in the cell records.
    ref.InstanceId = static_cast<std::int32_t>(pool.ListElementObject().size()) + 1;
    copyCell(*controller, tmpElement, ref.InstanceId);
    ref.ObjectRef = view;
    ref.ControllerRef = controller;
    ref.DotRef = FindPart(*view, "Dot", kWho);
    ref.CubeRef = FindPart(*view, "Cube", kWho);
    ref.NumberRef = FindPart(*view, "Number", kWho);
    ref.SignRef = FindPart(*view, "Sign", kWho);
    linkCell(elementMatrix, tmpElement, ref.InstanceId);
    SetNumberText(ref.NumberRef, tmpElement.Points);
    // The pool stores a copy, so each field must be filled in before this call. The id came from
    // the size before adding: with 5 entries the new view is 6, and ids stay unique because
    // entries are never removed.
    pool.AddElementObject(ref);
    return ref;
}

void SetColorElementObject(const ColorTable& colors, const ElementData& tmpElement,
                           const ElementObjectReference& tmpElementObjectRef, bool showSign) {
    const auto c = ColorInfo::GetColorType(tmpElement.ElementType);
    const auto& ref = tmpElementObjectRef;
    SetMaterial(ref.DotRef, colors.GetElementNormal(c));
    SetMaterial(ref.CubeRef, colors.GetElementNormal(c));
    SetImageSprite(ref.SignRef, colors.GetSignSprite(c));
    SetImageColor(ref.SignRef, colors.GetSign(c));
    SetNumberText(ref.NumberRef, tmpElement.Points);
    setNumberInk(ref.NumberRef, colors.GetElementNormal(c), tmpElement.ElementType);
    SetActive(ref.NumberRef, true);
    const bool cube = GetElementShape(tmpElement.ElementType) == ElementShape::Cube;
    SetActive(ref.DotRef, !cube);
    SetActive(ref.CubeRef, cube);
    SetActive(ref.SignRef, showSign);
}

void SetNumberText(engine::SceneObject* numberRef, std::int32_t points) {
    SetLabelText(numberRef, PlainNumber(points));
    // The size follows the number being written: 99 gets 13 and 1200 gets 11.
    SetLabelFontSize(numberRef, static_cast<float>(NumberFontSize(points)));
}

namespace {

// A traced piece keeps its own face and is ringed and lit in its own colour: a paler face would
// read as a fifth colour. The parts keep the strength (alpha) their template gives them.
void showSelectionRing(engine::SceneObject* view, engine::Color color, bool shown) {
    if (view == nullptr) {
        return;
    }
    for (std::string_view name : {"SelectedGlow", "SelectedOutline"}) {
        engine::SceneObject* ring = view->FindChild(name);
        if (ring == nullptr) {
            continue;
        }
        ring->SetActive(shown);
        if (shown) {
            color.a = ImageColor(ring).a;
            SetImageColor(ring, color);
        }
    }
}

} // namespace

void SetMaterialToElementObject(const ColorTable& colors, MatrixData::ElementSelected selectType,
                                const ElementObjectReference& tmpElementObjectRef,
                                std::int32_t elementType, std::int32_t points,
                                float selectedScale) {
    const auto c = ColorInfo::GetColorType(elementType);
    const int select = ToInt(selectType);
    const auto& ref = tmpElementObjectRef;
    if (ref.ObjectRef != nullptr) {
        const float scale = SelectionScale(select, selectedScale);
        ref.ObjectRef->SetLocalScale({scale, scale, scale});
    }
    const auto& material = selectType == MatrixData::ElementSelected::None
                               ? colors.GetElementNormal(c)
                               : colors.GetElementSelected(c);
    SetMaterial(ref.DotRef, material);
    SetMaterial(ref.CubeRef, material);
    setNumberInk(ref.NumberRef, material, elementType);
    SetNumberText(ref.NumberRef, ShownPoints(select, points));
    showSelectionRing(ref.ObjectRef, colors.GetSlider(c),
                      selectType != MatrixData::ElementSelected::None);
}

void ResetReturnedElementObject(const ElementObjectReference& elementObjectRef) {
    const auto& ref = elementObjectRef;
    SetActive(ref.NumberRef, false);
    SetActive(ref.DotRef, true);
    SetActive(ref.CubeRef, false);
    showSelectionRing(ref.ObjectRef, {}, false);
    if (ref.ObjectRef != nullptr) {
        ref.ObjectRef->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

} // namespace zt
