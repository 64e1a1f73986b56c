#pragma once

// What a goal slider shows once its colour's goal is met, in place of a bare "0": a disc in the
// goal's colour with a tick on it. When the count-down reaches the goal the tick pops up (it
// overshoots a little and settles) while a thin ring bursts out of the slider and fades; a goal
// that is already met when it is shown (a restored game) shows the tick at rest.
//
// Template type "FinishedGoalMark", on the slider's child "Done", whose children are "Mark"
// (scaled by the pop: the disc "Mark/Disc" and the tick's strokes) and "Burst" (the ring).

#include "engine/Component.h"
#include "engine/Math.h"

namespace zt {

// How the mark looks a given time after the goal was met; plain numbers, so the timing can be
// checked without a scene.
struct FinishedGoalLook {
    float markScale = 1.0f;  // the disc and tick
    float burstScale = 1.0f; // the ring, 1 at the slider's own size
    float burstAlpha = 0.0f;

    static constexpr float kPopSeconds = 0.3f;
    static constexpr float kBurstSeconds = 0.55f;
    static FinishedGoalLook At(float seconds);
};

class FinishedGoalMark : public engine::Component {
public:
    // Shows the mark; `celebrate` plays the pop and the burst from their start.
    void Show(bool celebrate);
    void Hide();
    bool Shown() const;
    // The disc and the burst take the goal's colour (the tick keeps the template's).
    void SetColor(engine::Color color);

    void Awake() override;
    void Update() override;

private:
    void apply(const FinishedGoalLook& look);

    engine::SceneObject* mark = nullptr;
    engine::SceneObject* disc = nullptr;
    engine::SceneObject* burst = nullptr;
    engine::Color burstColor{1.0f, 1.0f, 1.0f, 1.0f};
    float seconds = 0.0f;
    bool playing = false;
};

} // namespace zt
