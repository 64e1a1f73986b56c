#pragma once

// Timed routines: the "wait, then do" sequences of the game, written as C++20 coroutines.
//
//     Routine PlayerData::WaitAndNewElements(float seconds) {
//         co_await WaitSeconds(seconds);
//         refill();
//     }
//     refillRoutine_ = StartRoutine(WaitAndNewElements(0.5f));
//
// A component starts a routine with Component::StartRoutine and keeps the RoutineHandle; the
// routine runs at once up to its first co_await, and from then on the frame loop resumes it
// once per frame, after every component's Update, when its wait is over. Stopping the handle,
// or destroying the component (or its object), ends the routine: it is never resumed again.
// Several routines may run at once; due routines resume in the order they were started.
//
// When a wait resumes. Each frame has a time, TimeSinceStart(): 0 in the first frame (frame
// 0), then the sum of the frame times of the frames since. A wait begun in frame F:
// - NextFrame() resumes in frame F + 1;
// - WaitSeconds(s) resumes in the first frame after F whose time is at least the time of F
//   plus s (a microsecond of rounding is forgiven, so 1 s at 25 fps is exactly 25 frames).
//   At a fixed frame time d that is frame F + max(1, ceil(s / d)): a 0.5 s wait started in
//   frame 0 at 25 fps (d = 0.04 s) resumes in frame 13, at 0.52 s;
// - WaitUntil(condition) tests the condition once per frame from frame F + 1 on and resumes
//   in the first frame it holds;
// - WaitForEndOfFrame() resumes at the end of frame F, after the frame has been drawn (the
//   moment to photograph the screen), or at the end of F + 1 when begun at the end of F.
// No other wait resumes in the frame it began, so a loop of waits always yields to the frame
// loop. A routine keeps running while its object is inactive; only stopping or destroying
// ends it.
//
// A routine may also co_await another Routine: the inner one runs at once, with its own waits,
// and the outer one goes on in the frame the inner one finishes (or ends by an exception).
// Stopping the outer routine ends both.
//
// Write routines as member functions (or free functions) that take their inputs by value: a
// coroutine made from a capturing lambda outlives the lambda and must not use its captures.
// An exception that leaves a routine ends it with one line in the diagnostic log, and only it:
// the player never sees it. The same line also goes to the routine-exception hook, which the
// game leaves empty and the test programs fill, so that a routine that throws fails its test
// instead of passing unnoticed.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace zt::engine {

// Told the log line of every exception that ended a routine, after it was logged.
using RoutineExceptionHook = std::function<void(std::string_view line)>;

// Replaces the hook and returns the previous one. An empty hook (the default) does nothing.
RoutineExceptionHook SetRoutineExceptionHook(RoutineExceptionHook hook);

// The clock the frame loop advances; routines read it to know when their wait is over.
struct FrameClock {
    std::int64_t frameCount = 0; // 0 in the first frame
    double timeSinceStart = 0.0; // seconds; 0 in the first frame
    float deltaTime = 0.0f;      // the time this frame advanced the clock by
    bool atEndOfFrame = false;   // while the frame's end-of-frame routines run
};

class Routine {
public:
    struct promise_type {
        enum class Wait { None, NextFrame, Seconds, Until, EndOfFrame };

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // At its end a routine that was awaited hands control back to the one awaiting it.
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<>
            await_suspend(std::coroutine_handle<promise_type> done) noexcept;
            void await_resume() const noexcept {}
        };
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        // The routine whose wait decides when this one goes on: itself, or the innermost of
        // the routines it awaits.
        std::coroutine_handle<promise_type> Innermost();
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        // Whether the wait the routine is suspended in is over now: in the frame's routine
        // step, or (atEndOfFrame) after the frame was drawn.
        bool IsDue() const;
        void BeginWait(Wait kind);

        const FrameClock* clock = nullptr;
        Wait wait = Wait::None;
        std::int64_t waitBeganFrame = 0;
        bool waitBeganAtEndOfFrame = false;
        double dueTime = 0.0;
        std::function<bool()> condition;
        std::coroutine_handle<promise_type> awaiting; // the routine this one runs inside
        std::coroutine_handle<promise_type> inner;    // the routine this one waits for
    };

    // co_await on a Routine, from inside another.
    struct Awaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> outer);
        void await_resume() const noexcept;
        std::coroutine_handle<promise_type> routine;
        std::coroutine_handle<promise_type> outer = {};
    };
    Awaiter operator co_await() const& { return {handle_}; }
    Awaiter operator co_await() && { return {handle_}; }

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

private:
    friend class RoutineRunner;
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
};

// co_await WaitSeconds(0.5f): resume once this much frame time has passed (see above).
struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> routine) const;
    void await_resume() const noexcept {}
    float seconds;
};

// co_await NextFrame(): resume in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> routine) const;
    void await_resume() const noexcept {}
};

// co_await WaitUntil([this] { return isEnd; }): resume in the first later frame it holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> routine);
    void await_resume() const noexcept {}
    std::function<bool()> condition;
};

// co_await WaitForEndOfFrame(): resume once this frame has been drawn.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> routine) const;
    void await_resume() const noexcept {}
};

// What the owner of a routine keeps. Reads "running" until the routine finishes, is stopped or
// its owner is destroyed. An empty handle (default-made) is simply not running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

private:
    friend class RoutineRunner;
    struct State {
        bool running = true;
        const void* owner = nullptr;
    };
    explicit RoutineHandle(std::weak_ptr<State> state) : state_(std::move(state)) {}
    std::weak_ptr<State> state_;
};

// The frame loop's list of running routines. Components reach it through StartRoutine and
// StopRoutine; the World resumes it once per frame. Game code does not use it directly.
class RoutineRunner {
public:
    explicit RoutineRunner(const FrameClock& clock) : clock_(clock) {}
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Runs the routine up to its first wait and keeps it if it is not finished by then.
    RoutineHandle Start(Routine routine, const void* owner);
    // Does nothing for a routine that is not running, or one that belongs to another owner.
    void Stop(const RoutineHandle& handle, const void* owner);
    void StopAllOf(const void* owner);
    // Resumes every routine whose wait is over, in start order, skipping owners for which
    // mayRun is false (about to be destroyed). Routines started meanwhile wait for next frame.
    // The clock's atEndOfFrame tells which of the frame's two passes this is.
    void ResumeDue(const std::function<bool(const void* owner)>& mayRun);
    std::size_t RunningCount() const;

private:
    struct Entry {
        std::coroutine_handle<Routine::promise_type> handle;
        std::shared_ptr<RoutineHandle::State> state;
    };
    void releaseFinished();

    const FrameClock& clock_;
    std::vector<Entry> entries_;
    int resuming_ = 0;
};

} // namespace zt::engine
