/*
 * Turns screen touches into calls on the interface targets and computes the scale that fits a
 * canvas's reference rectangle to the output. A touch pixel goes through CanvasSpace to layout
 * units, then to world space, then into the target's own units, where it is tested against the hit
 * rectangle. Canvas::Update and TouchOnInterface both lead to DispatchPointer, which works once
 * per world and frame, so it doesn't matter which runs first. The press in progress lives in one
 * function-local static shared by every canvas, and it carries over from frame to frame until the
 * release.
 */
#include "engine/render/Canvas.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/WorldDrawing.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zt::engine {
namespace {

// The touch is handed out once per frame for all canvases together, so that the topmost target
// of all of them wins and no two canvases act on one press.
struct PointerState {
    // Compared by address only, to notice that another world is now asking.
    const engine::World* world = nullptr;
    std::int64_t frame = -1;
    // Set when a touch goes down on a target and kept across frames, so drags and the release
    // reach that target even after the finger leaves its rectangle.
    Handle<Component> pressed;
    bool releasedOnTarget = false; // this frame's release ended a press on a target
};

PointerState& pointerState() {
    static PointerState state;
    return state;
}

// The touch in the target object's local units.
Vec2 localPoint(const SceneObject& object, const Canvas& canvas, Vec2 pixel) {
    // Only the canvas object's position is added back, not its rotation or scale, which matches
    // how CanvasSpace maps points to pixels.
    const Vec2 layout = canvas.ScreenToLayout(pixel);
    const Vec3 world = canvas.Object().WorldPosition() + Vec3{layout.x, layout.y, 0.0f};
    return object.WorldMatrix().AffineInverse().TransformPoint(world).XY();
}

// Edges count as inside: a 100 by 40 target accepts x from -50 to 50 and y from -20 to 20.
bool inside(Vec2 local, Vec2 size) {
    return std::abs(local.x) <= size.x * 0.5f && std::abs(local.y) <= size.y * 0.5f;
}

} // namespace

std::vector<PointerCandidate> PointerTargetsTopmostFirst(const World& world) {
    std::vector<Canvas*> canvases;
    ForEachActiveObject(world, [&](SceneObject& object) {
        if (auto* canvas = object.GetComponent<Canvas>();
            canvas && canvas->renderMode != Canvas::RenderMode::World) {
            canvases.push_back(canvas);
            return false;
        }
        return true;
    });
    // Canvases with equal sortingOrder keep the order in which they were found.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder > b->sortingOrder;
    });
    std::vector<PointerCandidate> result;
    for (Canvas* canvas : canvases) {
        std::vector<PointerCandidate> own;
        // Collects targets in tree order, a parent before its children. An inactive object hides
        // its whole subtree, but disabled components are still listed, so DispatchPointer has to
        // filter them.
        auto walk = [&](auto& self, SceneObject& object) -> void {
            if (!object.ActiveSelf()) {
                return;
            }
            for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
                Component& component = object.ComponentAt(i);
                if (auto* target = dynamic_cast<PointerTarget*>(&component)) {
                    own.push_back({&component, target, canvas});
                }
            }
            for (std::size_t i = 0; i < object.ChildCount(); ++i) {
                self(self, object.Child(i));
            }
        };
        walk(walk, canvas->Object());
        // Reversed per canvas: targets found as A, its child B, then sibling C are tried as C, B,
        // A.
        result.insert(result.end(), own.rbegin(), own.rend()); // drawn last = on top
    }
    return result;
}

// A 1080 by 2340 screen gives 320 / 0.4615 = 693.3, so 693; a landscape screen falls below the
// minimum and gets 568.
float Canvas::LayoutHeight(ScreenSize screen) {
    if (screen.width <= 0 || screen.height <= 0) {
        return 568.0f;
    }
    const double aspect = static_cast<double>(screen.width) / static_cast<double>(screen.height);
    return static_cast<float>(std::max(568.0, std::floor(320.0 / aspect)));
}

Vec2 Canvas::ReferenceFor(ScreenSize screen) const {
    return followScreenHeight ? Vec2{referenceResolution.x, LayoutHeight(screen)}
                              : referenceResolution;
}

float Canvas::ScaleFor(ScreenSize screen) const {
    const Vec2 reference = ReferenceFor(screen);
    if (reference.x <= 0.0f || reference.y <= 0.0f) {
        return 1.0f;
    }
    // The smaller ratio wins so that both sides fit: 800 by 568 pixels over a 320 by 568 reference
    // gives min(2.5, 1) = 1, leaving free space left and right.
    return std::min(static_cast<float>(screen.width) / reference.x,
                    static_cast<float>(screen.height) / reference.y);
}

CanvasSpace Canvas::SpaceFor(ScreenSize screen) const {
    return CanvasSpace(Object().WorldPosition(), ScaleFor(screen), static_cast<float>(screen.width),
                       static_cast<float>(screen.height));
}

Vec2 Canvas::ScreenToLayout(Vec2 pixel) const {
    return SpaceFor(World().Screen()).ToLayout(pixel);
}

void Canvas::Update() {
    if (renderMode != RenderMode::World) {
        DispatchPointer(World());
    }
}

bool Canvas::TouchOnInterface(const engine::World& world) {
    DispatchPointer(world);
    // By the release frame the press has already been cleared, so releasedOnTarget has to answer
    // for that one frame.
    return pointerState().pressed.Get() != nullptr || pointerState().releasedOnTarget;
}

void Canvas::DispatchPointer(const engine::World& world) {
    PointerState& state = pointerState();
    if (state.world == &world && state.frame == world.FrameCount()) {
        return;
    }
    // Reached only on a new frame or another world, so the release flag lasts exactly until the
    // next dispatch.
    state.releasedOnTarget = false;
    if (state.world != &world) {
        state.pressed.Reset();
    }
    // Stamped before any handler runs: a handler that calls TouchOnInterface returns early above
    // instead of dispatching the same touch again.
    state.world = &world;
    state.frame = world.FrameCount();

    const TouchState& touch = world.Input();
    if (touch.began) {
        state.pressed.Reset();
        for (const PointerCandidate& candidate : PointerTargetsTopmostFirst(world)) {
            // A disabled or non-interactable target does not block the touch; the search goes on
            // to whatever lies beneath it.
            if (!candidate.component->Enabled() || !candidate.target->Interactable()) {
                continue;
            }
            const SceneObject& object = candidate.component->Object();
            const Vec2 local = localPoint(object, *candidate.canvas, touch.position);
            if (inside(local, candidate.target->HitSize())) {
                state.pressed = MakeHandle(*candidate.component);
                candidate.target->OnPointerDown(local);
                break;
            }
        }
    }
    // Looked up again through the handle, since OnPointerDown may have run in between. Null also
    // covers a touch that hit no target.
    Component* pressed = state.pressed.Get();
    if (!pressed) {
        return;
    }
    auto* target = dynamic_cast<PointerTarget*>(pressed);
    Canvas* canvas = CanvasOf(pressed->Object());
    if (!target || !canvas) {
        state.pressed.Reset();
        return;
    }
    const Vec2 local = localPoint(pressed->Object(), *canvas, touch.position);
    // The frame of the press sends no drag, because OnPointerDown already delivered that point.
    if (touch.held && !touch.began) {
        target->OnPointerDrag(local);
    }
    if (touch.ended) {
        // Cleared before OnPointerUp, so the handler already sees the press as finished. A touch
        // that begins and ends within one frame still gets both down and up.
        state.pressed.Reset();
        state.releasedOnTarget = true;
        // A target hidden or switched off while pressed lets go without acting.
        const bool live =
            pressed->Enabled() && pressed->Object().ActiveInHierarchy() && target->Interactable();
        target->OnPointerUp(local, live && inside(local, target->HitSize()));
    }
}

void Canvas::Configure(const nlohmann::ordered_json& properties) {
    std::string mode;
    if (ReadString(properties, "renderMode", mode, "Canvas")) {
        if (mode == "Overlay") {
            renderMode = RenderMode::Overlay;
        } else if (mode == "Camera") {
            renderMode = RenderMode::Camera;
        } else if (mode == "World") {
            renderMode = RenderMode::World;
        } else {
            // An unknown mode is logged and the current one stays in force.
            platform::Log("Canvas: renderMode '" + mode + "' is not Overlay, Camera or World");
        }
    }
    ReadInt(properties, "sortingOrder", sortingOrder, "Canvas");
    ReadVec2(properties, "referenceResolution", referenceResolution, "Canvas");
    ReadBool(properties, "followScreenHeight", followScreenHeight, "Canvas");
}

Canvas* CanvasOf(const SceneObject& object) {
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        if (auto* canvas = at->GetComponent<Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

} // namespace zt::engine
