#include "app/AppSignals.h"

#include <csignal>
#include <initializer_list>
#include <utility>

namespace zt::app {
namespace {

volatile std::sig_atomic_t backgroundAsked = 0;
volatile std::sig_atomic_t frontAsked = 0;
volatile std::sig_atomic_t quitAsked = 0;

// It can interrupt code at almost any point, so it only writes sig_atomic_t flags. Repeats of a
// signal before the next poll merge into one event.
extern "C" void onSignal(int number) {
    switch (number) {
    case SIGTSTP:
        backgroundAsked = 1;
        break;
    case SIGCONT:
        frontAsked = 1;
        break;
    default:
        quitAsked = 1;
        break;
    }
}

constexpr std::initializer_list<int> handled = {SIGTSTP, SIGCONT, SIGTERM, SIGINT, SIGHUP};
constexpr std::initializer_list<int> stopping = {SIGTERM, SIGINT, SIGHUP};

void install(std::initializer_list<int> numbers) {
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : numbers) {
        sigaction(number, &action, nullptr);
    }
}

void restore(std::initializer_list<int> numbers) {
    for (int number : numbers) {
        std::signal(number, SIG_DFL);
    }
}

bool take(volatile std::sig_atomic_t& flag) {
    if (flag == 0) {
        return false;
    }
    flag = 0;
    return true;
}

} // namespace

SignalEvents::SignalEvents(std::unique_ptr<engine::Backend> inner) : inner_(std::move(inner)) {
    backgroundAsked = 0;
    frontAsked = 0;
    quitAsked = 0;
    install(handled);
}

SignalEvents::~SignalEvents() {
    restore(handled);
}

engine::FrameInput SignalEvents::PollInput(std::int64_t frame) {
    engine::FrameInput input = inner_->PollInput(frame);
    // A continue that arrived since the stop comes before a new request to stop.
    if (take(frontAsked)) {
        input.events.push_back(engine::AppEvent::Resume);
    }
    if (take(backgroundAsked)) {
        input.events.push_back(engine::AppEvent::Pause);
        stopAfterFrame_ = true;
    }
    if (take(quitAsked)) {
        input.events.push_back(engine::AppEvent::Quit);
    }
    return input;
}

void SignalEvents::Present(engine::World& world) {
    inner_->Present(world);
    if (stopAfterFrame_) {
        stopAfterFrame_ = false;
        // SIGTSTP is caught here and would only set the flag again; SIGSTOP cannot be caught.
        std::raise(SIGSTOP); // the game is saved: now stop as the terminal asked
    }
}

StopSignals::StopSignals() {
    quitAsked = 0;
    install(stopping);
}

StopSignals::~StopSignals() {
    restore(stopping);
}

bool StopSignals::Asked() const {
    return quitAsked != 0;
}

} // namespace zt::app
