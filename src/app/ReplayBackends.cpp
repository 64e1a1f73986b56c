#include "app/ReplayBackends.h"

#include "engine/World.h"

#include <algorithm>

namespace zt::app {
namespace {

// Whether anything happened in the frame: a frame with no news is left out of the recording.
bool hasNews(const engine::FrameInput& input) {
    return !input.touches.empty() || input.backKeyDown || !input.keysDown.empty() ||
           !input.events.empty();
}

} // namespace

RecordingBackend::RecordingBackend(std::unique_ptr<engine::Backend> inner, ReplayFile& replay)
    : inner_(std::move(inner)), replay_(replay) {}

engine::FrameInput RecordingBackend::PollInput(std::int64_t frame) {
    engine::FrameInput input = inner_->PollInput(frame);
    const engine::ScreenSize screen = inner_->Screen();
    if (replay_.screens.empty() || replay_.screens.back().size != screen) {
        replay_.screens.push_back({frame, screen});
    }
    if (hasNews(input)) {
        replay_.inputs.push_back({frame, input});
    }
    replay_.frames = frame + 1;
    return input;
}

float RecordingBackend::FrameTime(int targetFrameRate) {
    const float seconds = inner_->FrameTime(targetFrameRate);
    // Equal neighbouring times share a run, which starts at 0 and is counted up below: three
    // frames of 0.5 and one of 0.25 become {3, 0.5}, {1, 0.25}.
    if (replay_.frameTimes.empty() || replay_.frameTimes.back().seconds != seconds) {
        replay_.frameTimes.push_back({0, seconds});
    }
    ++replay_.frameTimes.back().frames;
    elapsed_ += seconds;
    return seconds;
}

ReplayBackend::ReplayBackend(std::unique_ptr<engine::Backend> inner, const ReplayFile& replay)
    : inner_(std::move(inner)), replay_(replay), screen_(replay.screens.front().size) {
    if (!replay.fromGameStart) {
        firstFrame_ = 0;
    }
}

engine::FrameInput ReplayBackend::PollInput(std::int64_t runFrame) {
    // The backend's own input is dropped, but a closed window or a signal still ends the run.
    const engine::FrameInput own = inner_->PollInput(runFrame);
    interrupted_ = interrupted_ || std::find(own.events.begin(), own.events.end(),
                                             engine::AppEvent::Quit) != own.events.end();
    if (!firstFrame_ && world_ != nullptr && world_->BuildsSceneNextFrame(kGameSceneName)) {
        firstFrame_ = runFrame;
    }
    engine::FrameInput input;
    if (!firstFrame_) { // the run's own frames before the game scene
        if (interrupted_) {
            input.events.push_back(engine::AppEvent::Quit);
        }
        return input;
    }
    const std::int64_t frame = runFrame - *firstFrame_;
    frame_ = frame;
    while (nextScreen_ < replay_.screens.size() && replay_.screens[nextScreen_].frame <= frame) {
        screen_ = replay_.screens[nextScreen_++].size;
    }
    if (nextInput_ < replay_.inputs.size() && replay_.inputs[nextInput_].frame == frame) {
        input = replay_.inputs[nextInput_++].input;
    }
    if (interrupted_) {
        input.events.push_back(engine::AppEvent::Quit);
    }
    return input;
}

float ReplayBackend::FrameTime(int targetFrameRate) {
    inner_->FrameTime(targetFrameRate); // keeps a window's own clock in step
    float seconds = 1.0f / static_cast<float>(targetFrameRate);
    while (firstFrame_ && timeRun_ < replay_.frameTimes.size() &&
           framesInRun_ >= replay_.frameTimes[timeRun_].frames) {
        ++timeRun_;
        framesInRun_ = 0;
    }
    if (firstFrame_ && timeRun_ < replay_.frameTimes.size()) {
        seconds = replay_.frameTimes[timeRun_].seconds;
        ++framesInRun_;
    }
    elapsed_ += seconds;
    return seconds;
}

void ReplayBackend::Present(engine::World& world) {
    inner_->Present(world);
    // A replay that begins with the game ends with its recording: the run's frame count was
    // only a bound on the frames before it.
    if (replay_.fromGameStart && firstFrame_ && frame_ + 1 >= replay_.frames) {
        world.Quit();
    }
}

} // namespace zt::app
