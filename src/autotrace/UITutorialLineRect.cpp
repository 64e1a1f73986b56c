/*
 * Draws a rectangle as a line that grows edge by edge and starts over until cleared. ShowLineRect
 * waits out the delay in a routine, SetPosition then stores the corners and lets Update run.
 * currentPos is the edge being drawn and progressTime the share of it already done, from 0 to 1.
 */
#include "autotrace/UITutorialLineRect.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/LineRenderer.h"

namespace zt {
namespace {

constexpr std::string_view Who = "UITutorialLineRect";
constexpr int EdgeCount = 4;

// The long edges (bottom and top) are drawn faster than the sides.
float edgeSpeed(int edge) {
    // An edge takes 1/3 second at speed 3 and 1/2 second at speed 2, so one round lasts about 1.67
    // seconds.
    return edge % 2 == 0 ? 3.0f : 2.0f;
}

} // namespace

void UITutorialLineRect::Configure(const nlohmann::ordered_json& properties) {
    engine::ReadFloat(properties, "lineWidth", lineWidth, Who);
    engine::ReadColor(properties, "lineColor1", lineColor1, Who);
    engine::ReadColor(properties, "lineColor2", lineColor2, Who);
}

void UITutorialLineRect::Awake() {
    line = Object().GetComponent<engine::LineRenderer>();
    if (line == nullptr) {
        line = &Object().AddComponent<engine::LineRenderer>();
    }
    line->startWidth = lineWidth;
    line->endWidth = lineWidth;
    line->startColor = lineColor1;
    line->endColor = lineColor2;
    line->positions.clear();
}

void UITutorialLineRect::ShowLineRect(float delay, float centerX, float centerY, float width,
                                      float height) {
    // A newer request replaces one still waiting; otherwise both would set the corners in turn.
    StopRoutine(pending);
    pending = StartRoutine(waitAndSetPosition(delay, centerX, centerY, width, height));
}

engine::Routine UITutorialLineRect::waitAndSetPosition(float delay, float centerX, float centerY,
                                                       float width, float height) {
    co_await engine::WaitSeconds(delay);
    SetPosition(centerX, centerY, width, height);
}

void UITutorialLineRect::SetPosition(float centerX, float centerY, float width, float height) {
    const float w = width / 2.0f;
    const float h = height / 2.0f;
    // Five points for four edges, so edge i always runs from point i to i + 1 without wrapping.
    rectPos = {
        engine::Vec3{centerX - w, centerY - h, 0.0f}, engine::Vec3{centerX + w, centerY - h, 0.0f},
        engine::Vec3{centerX + w, centerY + h, 0.0f}, engine::Vec3{centerX - w, centerY + h, 0.0f},
        // Past the first corner by half the width, so the last edge closes it cleanly.
        engine::Vec3{centerX - w, centerY - h - 0.5f * lineWidth, 0.0f}};
    currentPos = 0;
    progressTime = 0.0f;
    shouldStart = true;
    isLoop = true;
}

void UITutorialLineRect::Update() {
    if (!shouldStart || line == nullptr) {
        return;
    }
    progressTime += World().DeltaTime() * edgeSpeed(currentPos);
    if (progressTime >= 1.0f) {
        progressTime = 0.0f;
        ++currentPos;
        if (currentPos >= EdgeCount) {
            currentPos = 0;
            if (!isLoop) {
                shouldStart = false;
                return;
            }
        }
    }
    // Finished corners plus a moving tip: on edge 2 at progress 0.5 the line holds points 0, 1, 2
    // and the middle between 2 and 3. Back on edge 0 it shrinks to the first corner and the tip.
    line->positions.assign(rectPos.begin(), rectPos.begin() + currentPos + 1);
    line->positions.push_back(engine::Vec3::Lerp(rectPos[static_cast<std::size_t>(currentPos)],
                                                 rectPos[static_cast<std::size_t>(currentPos) + 1],
                                                 progressTime));
}

void UITutorialLineRect::ClearLineRect() {
    // Without this a delayed SetPosition could start the drawing again after the clear.
    StopRoutine(pending);
    isLoop = false;
    shouldStart = false;
    if (line != nullptr) {
        line->positions.clear();
    }
}

void UITutorialLineRect::DestroyTutorialLineRect() {
    Object().Destroy();
}

} // namespace zt
