#pragma once

// The two halves of a replay, as wrappers around the backend of the run:
// - RecordingBackend passes everything through and notes each frame's time, the screen size and
//   the input of every frame that had any into a ReplayFile;
// - ReplayBackend hands the game the recorded input and frame times instead of the backend's own,
//   while the wrapped backend still draws and paces (a window shows the replay at its recorded
//   speed) and a quit from the window or a signal still closes the run. A replay that begins
//   with the game scene waits, giving no input and the target frame time, until the world is
//   about to build that scene, plays its frames from there, and then ends the run.
// Both keep the game time elapsed so far, which the run's clock follows.

#include "app/ReplayFile.h"
#include "engine/Backend.h"

#include <memory>
#include <optional>
#include <string_view>

namespace zt::app {

class RecordingBackend : public engine::Backend {
public:
    RecordingBackend(std::unique_ptr<engine::Backend> inner, ReplayFile& replay);

    engine::FrameInput PollInput(std::int64_t frame) override;
    engine::ScreenSize Screen() const override { return inner_->Screen(); }
    float FrameTime(int targetFrameRate) override;
    void Present(engine::World& world) override { inner_->Present(world); }
    void WaitForNextFrame(int targetFrameRate) override {
        inner_->WaitForNextFrame(targetFrameRate);
    }

    double ElapsedSeconds() const { return elapsed_; }

private:
    std::unique_ptr<engine::Backend> inner_;
    ReplayFile& replay_;
    double elapsed_ = 0;
};

// The scene a replay that begins with the game starts at.
inline constexpr std::string_view kGameSceneName = "Game";

class ReplayBackend : public engine::Backend {
public:
    ReplayBackend(std::unique_ptr<engine::Backend> inner, const ReplayFile& replay);

    // The world the run plays, which a replay that begins with the game watches.
    void Watch(engine::World& world) { world_ = &world; }

    engine::FrameInput PollInput(std::int64_t frame) override;
    engine::ScreenSize Screen() const override { return screen_; }
    float FrameTime(int targetFrameRate) override;
    void Present(engine::World& world) override;
    void WaitForNextFrame(int targetFrameRate) override {
        inner_->WaitForNextFrame(targetFrameRate);
    }

    double ElapsedSeconds() const { return elapsed_; }
    // The window or a signal asked to quit before the recording's last frame.
    bool Interrupted() const { return interrupted_; }

private:
    std::unique_ptr<engine::Backend> inner_;
    const ReplayFile& replay_;
    engine::World* world_ = nullptr;
    std::optional<std::int64_t> firstFrame_; // the run's frame that plays the recording's frame 0
    std::int64_t frame_ = 0;                 // the recording's frame being played
    std::size_t nextInput_ = 0;
    std::size_t nextScreen_ = 0;
    std::size_t timeRun_ = 0;
    std::int64_t framesInRun_ = 0;
    engine::ScreenSize screen_;
    double elapsed_ = 0;
    bool interrupted_ = false;
};

} // namespace zt::app
