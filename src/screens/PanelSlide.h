#pragma once

// The slide shared by the pause, settings and game-over screens: the children of a panel start
// below their places and rise one after another, then, when the screen closes, fall away in the
// opposite order (the first child leaves last). Both moves go a fixed distance per frame. The
// game-over screen rises from further down, and each later child a little slower, so the
// panel arrives as a cascade.

#include "engine/Math.h"

#include <cstddef>
#include <vector>

namespace zt::engine {
class SceneObject;
}

namespace zt {

// How the children rise: child i starts startDrop below its place, childDelay × i seconds late,
// and goes speed − speedDrop × i units a frame. The defaults are the pause screen's (the
// constants of PanelSlide).
struct PanelRise {
    float startDrop = 600.0f;
    float childDelay = 0.05f;
    float speed = 200.0f;
    float speedDrop = 0.0f;
};

// The game-over panel's cascade.
inline constexpr PanelRise GameOverRise{1000.0f, 0.03f, 160.0f, 6.0f};

class PanelSlide {
public:
    static constexpr float MoveSpeed = 200.0f; // units per frame
    static constexpr float StartDrop = 600.0f; // how far below its place a child starts
    static constexpr float DownDrop = 1200.0f; // how far below its place a child ends
    static constexpr float ChildDelay = 0.05f; // seconds between one child and the next
    static constexpr float MinSpeed = 2.0f;    // units per frame, for any child

    // Takes the panel's children at their template places and puts them below, ready to rise.
    // A missing panel makes an empty slide.
    void Prepare(engine::SceneObject* panelObject, PanelRise rise = {});

    // openTime and closeTime: seconds since the screen opened, or since it began to close.
    void StepUp(float openTime);
    void StepDown(float closeTime);
    // A child still rising would fight the way down.
    void StopRising();
    // Moves a child's place (and the child, if it is there already); nothing for another object.
    void MoveGoal(engine::SceneObject* object, engine::Vec3 offset);

    std::size_t Size() const { return children.size(); }
    // When the slowest child (the first) may start down; 0 for an empty panel.
    float LongestDownDelay() const;
    // Whether the first child, which leaves last, has reached its end (true when empty).
    bool DownFinished() const;

private:
    struct Child {
        engine::SceneObject* object = nullptr;
        engine::Vec3 upGoal;
        engine::Vec3 downGoal;
        float upDelay = 0.0f;
        float downDelay = 0.0f;
        float upSpeed = MoveSpeed;
        bool upFinished = false;
        bool downFinished = false;
    };
    std::vector<Child> children;
};

} // namespace zt
