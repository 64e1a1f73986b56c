#pragma once

// An interface canvas: its children are laid out in layout units, 320 wide and H high by
// default, and the whole reference rectangle is fitted into the output (scaled to the window,
// centred, never cut). The canvas object's position is the centre of the screen and y grows
// upward, so a child at (0, H / 2) sits on the top edge.
//
// Render modes:
// - Overlay: drawn after every camera, on top of the world, sharp under camera effects and not
//   part of camera captures;
// - Camera: drawn with the main camera, after its world drawables and effects, and photographed
//   by its captures (the cards the game shares);
// - World: the children are world drawables placed by the canvas object's transform (scale it to
//   turn layout units into world units); their positions are ordinary world positions.
//
// Pointer: once per frame the canvases hand the touch to their buttons, toggles and sliders
// (PointerTarget). The target under the touch when it goes down, topmost first (canvases with
// the higher sortingOrder first, then the last drawn), receives the press, the drags and the
// release; a touch that starts on no target reaches none. World canvases take no touches.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/render/DrawSpace.h"

#include <vector>

namespace zt::engine {

// Implemented by the interactive components (Button, Toggle, Slider). Points are in the
// target object's local units, origin at the object, y up.
class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    virtual bool Interactable() const = 0;
    // The hit rectangle in local units, centred on the object.
    virtual Vec2 HitSize() const = 0;
    virtual void OnPointerDown(Vec2 local) { (void)local; }
    virtual void OnPointerDrag(Vec2 local) { (void)local; }
    // over: the release happened inside the hit rectangle.
    virtual void OnPointerUp(Vec2 local, bool over) {
        (void)local;
        (void)over;
    }
};

class Canvas : public Component {
public:
    enum class RenderMode { Overlay, Camera, World };

    RenderMode renderMode = RenderMode::Overlay;
    int sortingOrder = 0;
    Vec2 referenceResolution{320.0f, 568.0f};
    // With this on, the reference height follows the screen by LayoutHeight (the width stays
    // as set), so a resized window keeps the layout filling its width.
    bool followScreenHeight = false;

    // The game's layout height for a screen: the height a width of 320 gives for the screen's
    // shape, floored, but never below 568 (568 too for a screen without a size).
    static float LayoutHeight(ScreenSize screen);
    // The reference rectangle in force on that screen.
    Vec2 ReferenceFor(ScreenSize screen) const;
    // Pixels per layout unit on a screen of that size.
    float ScaleFor(ScreenSize screen) const;
    CanvasSpace SpaceFor(ScreenSize screen) const;
    // The layout point (relative to the canvas centre, y up) under a screen pixel.
    Vec2 ScreenToLayout(Vec2 pixel) const;

    // Whether this frame's touch belongs to the interface: it went down on a button, toggle or
    // slider and is held, or is being released from one. The board's input asks this so that a
    // press on a button is not also a trace. Hands out the touch first if no canvas has yet.
    static bool TouchOnInterface(const engine::World& world);
    // Hands this frame's touch to the interface targets, once per frame whoever asks first.
    static void DispatchPointer(const engine::World& world);

    void Update() override;
    // "renderMode" ("Overlay", "Camera", "World"), "sortingOrder", "referenceResolution",
    // "followScreenHeight".
    void Configure(const nlohmann::ordered_json& properties) override;
};

// The canvas an object is drawn on: its nearest ancestor (or itself) with a Canvas; nullptr for
// an object in the world.
Canvas* CanvasOf(const SceneObject& object);

// An interactive component on a screen canvas, as the touch finds it.
struct PointerCandidate {
    Component* component;
    PointerTarget* target;
    Canvas* canvas;
};

// Every interactive component under the screen canvases (active objects), topmost first: the
// order in which a touch looks for its target.
std::vector<PointerCandidate> PointerTargetsTopmostFirst(const World& world);

} // namespace zt::engine
