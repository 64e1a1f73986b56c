#include "app/AppSignals.h"

#include "engine/headless/HeadlessBackend.h"

#include <csignal>
#include <gtest/gtest.h>
#include <memory>

namespace zt::app {
namespace {

using engine::AppEvent;

std::vector<AppEvent> eventsOf(SignalEvents& backend, std::int64_t frame) {
    return backend.PollInput(frame).events;
}

// SIGTSTP would stop this test program itself, so only the signals that do not stop are raised
// here; the stop is covered by the kill-and-resume test on the real program.
TEST(SignalEvents, TerminationAndContinueBecomeQuitAndResumeOnTheNextFrame) {
    engine::HeadlessScript script;
    script.AppEvent(0, AppEvent::Pause);
    SignalEvents backend(
        std::make_unique<engine::HeadlessBackend>(engine::ScreenSize{100, 100}, std::move(script)));
    // Scripted events pass through unchanged.
    EXPECT_EQ(eventsOf(backend, 0), std::vector<AppEvent>{AppEvent::Pause});

    std::raise(SIGCONT);
    EXPECT_EQ(eventsOf(backend, 1), std::vector<AppEvent>{AppEvent::Resume});
    EXPECT_TRUE(eventsOf(backend, 2).empty()) << "a signal is delivered once";

    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        std::raise(number);
        EXPECT_EQ(eventsOf(backend, 3), std::vector<AppEvent>{AppEvent::Quit}) << number;
    }
}

} // namespace
} // namespace zt::app
