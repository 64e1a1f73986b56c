#pragma once

// A headless run answers the terminal's signals the way a phone app answers the system:
// - SIGTSTP (Ctrl-Z) sends the game to the background: the next frame delivers the pause event,
//   so the game in progress is saved, and only after that frame does the process stop;
// - SIGCONT brings it back: the next frame delivers the resume event;
// - SIGTERM, SIGINT and SIGHUP close it: the next frame delivers the quit event (which saves the
//   game too) and the frame loop ends.
// SIGKILL cannot be answered; the record files are written so that it never leaves a torn one.
//
// SignalEvents wraps (and owns) the backend of the run and installs the handlers while it lives.
//
// A run that chooses its own point to end (a simulation ends after the game in play, so that
// its report holds whole games) uses StopSignals instead: SIGTERM, SIGINT and SIGHUP are only
// noted, for the run to ask about when it can stop.

#include "engine/Backend.h"

#include <memory>

namespace zt::app {

class SignalEvents : public engine::Backend {
public:
    explicit SignalEvents(std::unique_ptr<engine::Backend> inner);
    ~SignalEvents() override;
    SignalEvents(const SignalEvents&) = delete;
    SignalEvents& operator=(const SignalEvents&) = delete;

    engine::FrameInput PollInput(std::int64_t frame) override;
    engine::ScreenSize Screen() const override { return inner_->Screen(); }
    float FrameTime(int targetFrameRate) override { return inner_->FrameTime(targetFrameRate); }
    void Present(engine::World& world) override;
    void WaitForNextFrame(int targetFrameRate) override {
        inner_->WaitForNextFrame(targetFrameRate);
    }

private:
    std::unique_ptr<engine::Backend> inner_;
    bool stopAfterFrame_ = false;
};

class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // A termination signal arrived since this was made.
    bool Asked() const;
};

} // namespace zt::app
