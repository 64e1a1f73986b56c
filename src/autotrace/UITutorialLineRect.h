#pragma once

// A rectangle that draws itself around a group of controls: a line runs along the bottom edge,
// up the right side, back along the top and down the left side, then starts again. The long
// edges take a third of a second each and the sides half a second, so a lap takes 5/3 seconds.
// The line is the LineRenderer on the same object, in world units.
//
// Template type "UITutorialLineRect", properties:
//     "lineWidth"   the width at both ends (default 0.06)
//     "lineColor1"  the colour at the start of the line (default white)
//     "lineColor2"  the colour at its end (default white)

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

#include <array>

namespace zt::engine {
class LineRenderer;
}

namespace zt {

class UITutorialLineRect : public engine::Component {
public:
    // Draws around the rectangle after `delay` seconds.
    void ShowLineRect(float delay, float centerX, float centerY, float width, float height);
    // The corners of the rectangle, and drawing from edge 0 in a loop.
    void SetPosition(float centerX, float centerY, float width, float height);
    // Stops drawing and empties the line.
    void ClearLineRect();
    // Removes the rectangle's object.
    void DestroyTutorialLineRect();

    const std::array<engine::Vec3, 5>& RectPos() const { return rectPos; }
    int CurrentEdge() const { return currentPos; }
    bool IsDrawing() const { return shouldStart; }
    engine::LineRenderer* Line() const { return line; }
    float LineWidth() const { return lineWidth; }

    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;
    void Update() override;

private:
    engine::Routine waitAndSetPosition(float delay, float centerX, float centerY, float width,
                                       float height);

    engine::LineRenderer* line = nullptr;
    float lineWidth = 0.06f;
    engine::Color lineColor1{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color lineColor2{1.0f, 1.0f, 1.0f, 1.0f};
    std::array<engine::Vec3, 5> rectPos{};
    int currentPos = 0;
    float progressTime = 0.0f;
    bool shouldStart = false;
    bool isLoop = false;
    engine::RoutineHandle pending;
};

} // namespace zt
