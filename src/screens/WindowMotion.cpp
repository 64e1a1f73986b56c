#include "screens/WindowMotion.h"

#include <algorithm>

namespace zt {

namespace {
constexpr float kLayoutHeight = 568.0f;
// Five frames of 0.04 s at speed 5 add up to a hair under 1 in floats; a leg that close to its
// end is done, so that a leg lasts the 0.2 seconds it should and not one frame more.
constexpr float kEndTolerance = 1e-4f;

engine::Vec3 raised(engine::Vec3 p, float dy) {
    return {p.x, p.y + dy, p.z};
}
} // namespace

std::array<engine::Vec3, 4> WindowMotion::RisingPositions(engine::Vec3 p) {
    return {raised(p, -1000.0f), raised(p, 100.0f), p, raised(p, 1000.0f)};
}

std::array<engine::Vec3, 4> WindowMotion::DescendingPositions(engine::Vec3 p) {
    return {raised(p, 160.0f), raised(p, -6.0f), p, raised(p, 160.0f)};
}

std::array<engine::Vec3, 4> WindowMotion::DroppingPositions(engine::Vec3 p,
                                                            float heightAboveBottom) {
    const float r = heightAboveBottom / kLayoutHeight;
    // For a window 284 above the bottom, r is 0.5 and the four heights above p are 500, 225, 175
    // and 500.
    return {raised(p, 1000.0f * r), raised(p, 450.0f * r), raised(p, 350.0f * r),
            raised(p, 1000.0f * r)};
}

void WindowMotion::Begin() {
    windowStatus = Status::Start;
    updateTime = 0;
    // The start point is copied here, so positions set after Begin show only from the next Step.
    position = windowPosition[0];
}

float WindowMotion::Progress() const {
    return std::clamp(updateTime, 0.0f, 1.0f);
}

float WindowMotion::Presence() const {
    switch (windowStatus) {
    case Status::Start:
        return Progress();
    case Status::Center:
        return 1.0f - Progress();
    case Status::End:
        return 0.0f;
    case Status::CenterUp:
    case Status::Update:
    case Status::Wait:
        break;
    }
    return 1.0f;
}

bool WindowMotion::advance(float progress) {
    updateTime += progress;
    if (updateTime >= 1.0f - kEndTolerance) {
        // Raised to a full 1 so that the leg ends on its target and not a hair before it.
        updateTime = std::max(updateTime, 1.0f);
        return true;
    }
    return false;
}

void WindowMotion::moveBetween(int from, int to) {
    position = engine::Vec3::Lerp(windowPosition[from], windowPosition[to], Progress());
}

WindowMotion::Event WindowMotion::Step(float deltaTime, float speed) {
    const float progress = deltaTime * speed;
    switch (windowStatus) {
    case Status::Start: {
        const bool done = advance(progress);
        // The move comes before the timer is reset; the other way round, the last frame of the leg
        // would jump back to its start. Time beyond the end of a leg is dropped, so one long frame
        // finishes one leg at most.
        moveBetween(0, 1);
        if (done) {
            updateTime = 0;
            windowStatus = Status::CenterUp;
        }
        return Event::None;
    }
    case Status::CenterUp: {
        const bool done = advance(progress);
        moveBetween(1, 2);
        if (done) {
            updateTime = 0;
            windowStatus = Status::Update;
            return Event::Settled;
        }
        return Event::None;
    }
    // The position is left alone here, so the window stays on position 2.
    case Status::Update:
        if (advance(progress)) {
            // Progress stays readable at 1 for the owner's last count of this step.
            updateTime = 1.0f;
            windowStatus = Status::Wait;
            return Event::Counted;
        }
        return Event::None;
    case Status::Center: {
        const bool done = advance(progress);
        moveBetween(2, 3);
        if (done) {
            updateTime = 0;
            windowStatus = Status::End;
            return Event::Gone;
        }
        return Event::None;
    }
    case Status::Wait:
    case Status::End:
        return Event::None;
    }
    return Event::None;
}

void WindowMotion::Leave() {
    // A call in another state is ignored, so a late or repeated one cannot cut a leg short or
    // restart the exit.
    if (windowStatus != Status::Wait) {
        return;
    }
    updateTime = 0;
    windowStatus = Status::Center;
}

} // namespace zt
