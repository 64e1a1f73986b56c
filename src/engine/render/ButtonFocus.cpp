/*
 * Moves a keyboard focus over buttons and toggles and taps the focused one through the world's
 * virtual finger. Update() first lifts a finger pressed on the frame before, then drops the focus
 * if a real touch is seen or the target can no longer be tapped, and only then reads Tab and
 * Enter. The list of targets is rebuilt from the world whenever it is needed; between frames only
 * the two handles and the tap point are kept.
 */
#include "engine/render/ButtonFocus.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Button.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Toggle.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zt::engine {
namespace {

constexpr float kFrameThickness = 2.5f; // layout units
constexpr float kFrameMargin = 4.0f;
constexpr Color kFrameColor{1.0f, 0.78f, 0.15f, 1.0f};

// The component's position in screen pixels, or nothing when it is on no canvas. The same point
// decides whether a target is on the screen and where Enter taps it.
std::optional<Vec2> screenPointOf(const World& world, const Component& component) {
    const Canvas* canvas = CanvasOf(component.Object());
    if (canvas == nullptr) {
        return std::nullopt;
    }
    return canvas->SpaceFor(world.Screen()).ToPixels(component.Object().WorldPosition());
}

// A button or toggle that a tap would reach now: switched on, shown and on the screen (a panel
// slid away keeps its buttons active off screen).
bool tappable(const World& world, const PointerCandidate& candidate) {
    const Component& component = *candidate.component;
    const bool kind = dynamic_cast<const Button*>(&component) != nullptr ||
                      dynamic_cast<const Toggle*>(&component) != nullptr;
    if (!kind || !component.Enabled() || !component.Object().ActiveInHierarchy() ||
        !candidate.target->Interactable()) {
        return false;
    }
    const std::optional<Vec2> point = screenPointOf(world, component);
    const ScreenSize screen = world.Screen();
    // Only the object's position is tested, edges included, so a button partly off the screen
    // still counts while that point is on it.
    return point && point->x >= 0 && point->y >= 0 &&
           point->x <= static_cast<float>(screen.width) &&
           point->y <= static_cast<float>(screen.height);
}

// The tappable targets of the topmost screen canvas that has any, in reading order.
std::vector<PointerCandidate> focusOrder(const World& world) {
    std::vector<PointerCandidate> targets;
    for (const PointerCandidate& candidate : PointerTargetsTopmostFirst(world)) {
        if (!tappable(world, candidate)) {
            continue;
        }
        // Candidates arrive topmost first, so the first tappable one fixes the sorting order and
        // the first tappable one with another order ends the list. Canvases that share the order
        // are gathered together.
        if (!targets.empty() &&
            candidate.canvas->sortingOrder != targets.front().canvas->sortingOrder) {
            break;
        }
        targets.push_back(candidate);
    }
    std::stable_sort(targets.begin(), targets.end(), [](const auto& a, const auto& b) {
        const Vec3 pa = a.component->Object().WorldPosition();
        const Vec3 pb = b.component->Object().WorldPosition();
        if (std::abs(pa.y - pb.y) > 1.0f) {
            return pa.y > pb.y; // y grows upward on a canvas
        }
        return pa.x < pb.x;
    });
    return targets;
}

} // namespace

void ButtonFocus::Update() {
    engine::World& world = World();
    // This comes before the Tab branch, whose return would otherwise leave the finger down for
    // another frame.
    if (tapAt_) {
        world.MoveVirtualFinger(std::nullopt); // the press of the last frame comes up now
        tapAt_.reset();
    }
    const TouchState& touch = world.Input();
    // Without the virtual test, the finger's own press would clear the focus it was made for.
    if (!world.TouchIsVirtual() && (touch.began || touch.held)) {
        clear(); // the mouse took over
    }
    Component* focused = focused_.Get();
    if (focused != nullptr) {
        const std::vector<PointerCandidate> order = focusOrder(world);
        // A target can still exist and yet be disabled, hidden, off the screen or behind a canvas
        // of another order with tappable targets. Absence from the order covers all of these.
        const bool stillThere =
            std::any_of(order.begin(), order.end(),
                        [&](const PointerCandidate& c) { return c.component == focused; });
        if (!stillThere) {
            clear();
            focused = nullptr;
        }
    }
    if (world.TakeKey(Key::Tab)) {
        focusNext();
        // Tab wins when both keys arrive in one frame: the focus moves and Enter is not taken in
        // this update.
        return;
    }
    if (focused != nullptr && world.TakeKey(Key::Enter)) {
        if (const std::optional<Vec2> point = screenPointOf(world, *focused)) {
            world.MoveVirtualFinger(*point);
            tapAt_ = point;
        }
    }
}

void ButtonFocus::focusNext() {
    const std::vector<PointerCandidate> order = focusOrder(World());
    if (order.empty()) {
        clear();
        return;
    }
    const auto current = std::find_if(order.begin(), order.end(), [&](const PointerCandidate& c) {
        return c.component == focused_.Get();
    });
    // With three targets, index 2 leads to (2 + 1) % 3 = 0. When nothing is focused the search
    // ends at end() and the round starts at 0.
    const std::size_t next =
        current == order.end()
            ? 0
            : (static_cast<std::size_t>(current - order.begin()) + 1) % order.size();
    // Has to follow the search above, which still needs focused_. It also removes the old frame,
    // so two are not shown at once.
    clear();
    focused_ = MakeHandle(*order[next].component);
    frame(*order[next].component);
}

// Four thin bars around the target's hit rectangle, drawn with it on its canvas.
void ButtonFocus::frame(Component& target) {
    const auto* pointer = dynamic_cast<const PointerTarget*>(&target);
    const Vec2 size = pointer != nullptr ? pointer->HitSize() : Vec2{40.0f, 40.0f};
    // The holder is a child of the target, so the bars are placed relative to the target's
    // position.
    SceneObject& holder = World().CreateObject("KeyboardFocusFrame", &target.Object());
    const float w = size.x + 2 * kFrameMargin;
    const float h = size.y + 2 * kFrameMargin;
    // A 100 by 40 target gives w = 108 and h = 48. The side bars are centred at x = -54 and 54 and
    // reach out to 55.25; the top and bottom bars are 110.5 wide, half of which is also 55.25, so
    // the corners close.
    const struct {
        Vec2 at;
        Vec2 size;
    } bars[] = {{{0, h / 2}, {w + kFrameThickness, kFrameThickness}},
                {{0, -h / 2}, {w + kFrameThickness, kFrameThickness}},
                {{-w / 2, 0}, {kFrameThickness, h}},
                {{w / 2, 0}, {kFrameThickness, h}}};
    for (const auto& bar : bars) {
        SceneObject& piece = World().CreateObject("Bar", &holder);
        piece.SetLocalPosition({bar.at.x, bar.at.y, 0.0f});
        auto& image = piece.AddComponent<Image>();
        image.size = bar.size;
        image.color = kFrameColor;
    }
    frame_ = MakeHandle(holder);
}

// Also called when nothing is focused, where there is no holder to destroy.
void ButtonFocus::clear() {
    focused_.Reset();
    if (SceneObject* holder = frame_.Get()) {
        holder->Destroy();
    }
    frame_.Reset();
}

void ButtonFocus::OnDestroy() {
    // The frame hangs under the target, not under this component's object, so it has to be removed
    // explicitly.
    clear();
}

} // namespace zt::engine
