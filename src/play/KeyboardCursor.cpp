#include "play/KeyboardCursor.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "play/PlayerData.h"
#include "presentation/EffectTargets.h"
#include "presentation/PositionInfo.h"

#include <algorithm>
#include <array>

namespace zt {
namespace {

struct Move {
    engine::Key key;
    int rows;
    int cols;
};

constexpr std::array<Move, 8> kMoves{{
    {engine::Key::Up, -1, 0},
    {engine::Key::Down, 1, 0},
    {engine::Key::Left, 0, -1},
    {engine::Key::Right, 0, 1},
    {engine::Key::UpLeft, -1, -1},
    {engine::Key::UpRight, -1, 1},
    {engine::Key::DownLeft, 1, -1},
    {engine::Key::DownRight, 1, 1},
}};

// In front of the pieces, so the ring reads over them; about a piece's size.
constexpr float kRingDepth = -0.6f;
constexpr float kRingSize = 1.0f;

} // namespace

void KeyboardCursor::Start() {
    engine::SceneObject& ring = World().CreateObject("KeyboardCursorRing", &Object());
    auto& image = ring.AddComponent<engine::SpriteRenderer>();
    image.sprite = "Ring";
    image.color = {1.0f, 1.0f, 1.0f, 0.9f};
    ring.SetLocalScale({kRingSize, kRingSize, 1.0f});
    ring_ = &ring;
    show(false);
}

PlayerData* KeyboardCursor::player() {
    if (!player_) {
        if (PlayerData* found = World().FindComponent<PlayerData>()) {
            player_ = MakeHandle(*found);
        }
    }
    return player_.Get();
}

bool KeyboardCursor::Visible() const {
    return ring_ != nullptr && ring_->ActiveSelf();
}

void KeyboardCursor::show(bool visible) {
    if (ring_ != nullptr) {
        ring_->SetActive(visible);
    }
}

engine::Vec3 KeyboardCursor::worldPointOf(int row, int col) const {
    const Point3 p = PositionInfo::GetPositionRowCol(row, col);
    return {p.x, p.y, 0.0f};
}

engine::Vec2 KeyboardCursor::screenPointOf(int row, int col) const {
    const engine::Camera* camera = engine::Camera::Main(World());
    if (camera == nullptr) {
        return {};
    }
    const engine::Vec3 p = camera->WorldToScreenPoint(worldPointOf(row, col));
    return {p.x, p.y};
}

void KeyboardCursor::moveTo(int row, int col) {
    row_ = std::clamp(row, 1, RowMax);
    col_ = std::clamp(col, 1, ColMax);
    if (ring_ != nullptr) {
        // In front of the piece but over the same point of the screen.
        ring_->SetLocalPosition(AtDepthOnScreen(World(), worldPointOf(row_, col_), kRingDepth));
    }
    if (tracing_) {
        World().MoveVirtualFinger(screenPointOf(row_, col_));
    }
}

void KeyboardCursor::moveBy(int rows, int cols) {
    moveTo(row_ + rows, col_ + cols);
}

void KeyboardCursor::press() {
    tracing_ = true;
    World().MoveVirtualFinger(screenPointOf(row_, col_));
}

void KeyboardCursor::lift() {
    tracing_ = false;
    World().MoveVirtualFinger(std::nullopt);
}

void KeyboardCursor::stepBack() {
    PlayerData* game = player();
    if (game == nullptr) {
        return;
    }
    const auto& traced = game->GetTracedList();
    if (traced.size() >= 2) {
        const ElementData* previous = traced[traced.size() - 2];
        moveTo(previous->Row, previous->Col);
        return;
    }
    // Nothing to step back to: the trace goes, lifted off the board as a finger would be.
    tracing_ = false;
    drop_ = Drop::MoveAway;
}

void KeyboardCursor::Update() {
    engine::World& world = World();
    // A lift off the board takes two frames: the finger moves away, then lifts there.
    if (drop_ == Drop::MoveAway) {
        world.MoveVirtualFinger(engine::Vec2{-1000.0f, -1000.0f});
        drop_ = Drop::Lift;
        return;
    }
    if (drop_ == Drop::Lift) {
        world.MoveVirtualFinger(std::nullopt);
        drop_ = Drop::None;
        return;
    }
    const engine::TouchState& touch = world.Input();
    if (!world.TouchIsVirtual() && (touch.began || touch.held)) {
        show(false); // the mouse is in use; it lifts the virtual finger too
        tracing_ = false;
    }
    if (tracing_ && world.BackKeyDown()) {
        tracing_ = false;
        drop_ = Drop::MoveAway;
        return;
    }
    const bool moveKey = std::any_of(kMoves.begin(), kMoves.end(),
                                     [&](const Move& m) { return world.KeyDown(m.key); });
    const bool traceKey = world.KeyDown(engine::Key::Space) || world.KeyDown(engine::Key::Enter) ||
                          world.KeyDown(engine::Key::Backspace);
    if (!moveKey && !traceKey) {
        return;
    }
    // The first key only brings the ring up where it was, so nothing happens unseen.
    if (!Visible()) {
        show(true);
        moveTo(row_, col_);
        return;
    }
    for (const Move& move : kMoves) {
        if (world.KeyDown(move.key)) {
            moveBy(move.rows, move.cols);
        }
    }
    if (world.KeyDown(engine::Key::Space)) {
        tracing_ ? lift() : press();
    } else if (tracing_ && world.KeyDown(engine::Key::Enter)) {
        lift();
    } else if (tracing_ && world.KeyDown(engine::Key::Backspace)) {
        stepBack();
    }
}

} // namespace zt
