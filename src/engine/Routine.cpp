#include "engine/Routine.h"

#include "platform/Log.h"

#include <algorithm>
#include <exception>
#include <string>

namespace zt::engine {
namespace {

// Frame times are sums of floats; a wait that should end exactly on a frame must not slip to
// the next one because of the last bit of rounding.
constexpr double kTimeTolerance = 1e-6;

RoutineExceptionHook& exceptionHook() {
    static RoutineExceptionHook hook;
    return hook;
}

} // namespace

RoutineExceptionHook SetRoutineExceptionHook(RoutineExceptionHook hook) {
    return std::exchange(exceptionHook(), std::move(hook));
}

// The one place where an exception stops on its way to the player.
void Routine::promise_type::unhandled_exception() noexcept {
    std::string line;
    try {
        throw;
    } catch (const std::exception& error) {
        line = std::string("Routine: ended by an exception: ") + error.what();
    } catch (...) {
        line = "Routine: ended by an unknown exception";
    }
    platform::Log(line);
    if (const RoutineExceptionHook& hook = exceptionHook()) {
        hook(line);
    }
}

void Routine::promise_type::BeginWait(Wait kind) {
    wait = kind;
    waitBeganFrame = clock ? clock->frameCount : 0;
    waitBeganAtEndOfFrame = clock && clock->atEndOfFrame;
}

bool Routine::promise_type::IsDue() const {
    if (clock == nullptr) {
        return false;
    }
    if (wait == Wait::EndOfFrame) {
        // Begun in the ordinary part of frame 5, the wait is due at the end of frame 5; begun in
        // that end-of-frame pass, it is due at the end of frame 6.
        return clock->atEndOfFrame &&
               (clock->frameCount > waitBeganFrame || !waitBeganAtEndOfFrame);
    }
    // The other waits skip end-of-frame passes and the frame they began in, so even a wait of 0
    // seconds lasts until the next frame.
    if (clock->atEndOfFrame || clock->frameCount <= waitBeganFrame) {
        return false;
    }
    switch (wait) {
    case Wait::None:
    case Wait::NextFrame:
        return true;
    case Wait::Seconds:
        return clock->timeSinceStart + kTimeTolerance >= dueTime;
    case Wait::Until:
        // An empty condition counts as met. Otherwise it is called again at each check until it
        // returns true.
        return !condition || condition();
    case Wait::EndOfFrame:
        return false; // answered above
    }
    return true;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> done) noexcept {
    // Returning the outer handle continues the awaiting routine at once, within the same resume
    // call. The outermost routine has none, and control goes back to the runner.
    if (auto outer = done.promise().awaiting) {
        return outer;
    }
    return std::noop_coroutine();
}

// Only the deepest routine is suspended at a real wait. Resuming an outer one directly would carry
// it past its await while the inner is still unfinished.
std::coroutine_handle<Routine::promise_type> Routine::promise_type::Innermost() {
    auto current = std::coroutine_handle<promise_type>::from_promise(*this);
    while (current.promise().inner) {
        current = current.promise().inner;
    }
    return current;
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(std::coroutine_handle<promise_type> from) {
    if (!routine || routine.done()) {
        return from; // nothing to wait for: go straight on
    }
    outer = from;
    // The clock must be passed on before the inner routine runs, because its first wait reads the
    // clock.
    routine.promise().clock = from.promise().clock;
    routine.promise().awaiting = from;
    from.promise().inner = routine;
    from.promise().wait = promise_type::Wait::None;
    return routine; // runs now, up to its first wait
}

void Routine::Awaiter::await_resume() const noexcept {
    // The inner frame itself belongs to its Routine object, which the awaiting code holds.
    if (outer) {
        outer.promise().inner = {};
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held so far is destroyed before the new one is taken, or it would leak.
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

void WaitSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> routine) const {
    auto& promise = routine.promise();
    promise.BeginWait(Routine::promise_type::Wait::Seconds);
    // The due time is absolute: 0.5 seconds begun at 2.0 is due at 2.5.
    const double now = promise.clock ? promise.clock->timeSinceStart : 0.0;
    promise.dueTime = now + static_cast<double>(seconds);
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> routine) const {
    routine.promise().BeginWait(Routine::promise_type::Wait::NextFrame);
}

void WaitForEndOfFrame::await_suspend(std::coroutine_handle<Routine::promise_type> routine) const {
    routine.promise().BeginWait(Routine::promise_type::Wait::EndOfFrame);
}

void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> routine) {
    auto& promise = routine.promise();
    promise.BeginWait(Routine::promise_type::Wait::Until);
    promise.condition = std::move(condition);
}

bool RoutineHandle::IsRunning() const {
    // The runner's entry keeps the state alive, so a handle that outlives the entry reads not
    // running.
    const auto state = state_.lock();
    return state && state->running;
}

RoutineRunner::~RoutineRunner() {
    // All flags are cleared before any frame is destroyed, so a handle queried from a local's
    // destructor reads not running.
    for (Entry& entry : entries_) {
        entry.state->running = false;
    }
    // Destroying a frame runs its locals' destructors, which must not find a half-torn list.
    std::vector<Entry> entries = std::move(entries_);
    for (Entry& entry : entries) {
        entry.handle.destroy();
    }
}

RoutineHandle RoutineRunner::Start(Routine routine, const void* owner) {
    // Ownership moves to the runner here; the emptied Routine no longer destroys the frame.
    auto handle = std::exchange(routine.handle_, {});
    if (!handle) {
        return {};
    }
    handle.promise().clock = &clock_;
    auto state = std::make_shared<RoutineHandle::State>();
    state->owner = owner;
    // Listed before its first resume, so that a stop called from inside the routine can find it.
    entries_.push_back({handle, state});
    // A depth rather than a flag, because a routine may start another. While it is above zero,
    // stopping only clears flags, since destroying a frame that is still executing is undefined.
    ++resuming_;
    handle.resume();
    --resuming_;
    if (handle.done()) {
        state->running = false;
    }
    RoutineHandle result{state};
    if (resuming_ == 0) {
        releaseFinished();
    }
    return result;
}

void RoutineRunner::Stop(const RoutineHandle& handle, const void* owner) {
    const auto state = handle.state_.lock();
    // A stop by anyone but the owner that started the routine is ignored.
    if (!state || state->owner != owner) {
        return;
    }
    state->running = false;
    if (resuming_ == 0) {
        releaseFinished();
    }
}

void RoutineRunner::StopAllOf(const void* owner) {
    for (Entry& entry : entries_) {
        if (entry.state->owner == owner) {
            entry.state->running = false;
        }
    }
    if (resuming_ == 0) {
        releaseFinished();
    }
}

void RoutineRunner::ResumeDue(const std::function<bool(const void* owner)>& mayRun) {
    ++resuming_;
    // Fixed up front, so routines started during this pass are not visited by it. The list cannot
    // shrink meanwhile, because releases wait for resuming_ to reach zero.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copies: a routine that starts another may grow (and move) the list.
        const auto handle = entries_[i].handle;
        const auto state = entries_[i].state;
        // A routine stopped earlier in this pass is skipped. When mayRun refuses, the routine is
        // held, not ended, and its due time does not move.
        if (!state->running || !mayRun(state->owner)) {
            continue;
        }
        const auto waiting = handle.promise().Innermost();
        if (!waiting.promise().IsDue()) {
            continue;
        }
        // Cleared before resuming, because the routine may record its next wait during the call.
        waiting.promise().wait = Routine::promise_type::Wait::None;
        waiting.promise().condition = nullptr;
        waiting.resume();
        // handle is the outermost routine; resuming an inner one can run the whole chain to its
        // end.
        if (handle.done()) {
            state->running = false;
        }
    }
    --resuming_;
    if (resuming_ == 0) {
        releaseFinished();
    }
}

std::size_t RoutineRunner::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const Entry& e) { return e.state->running; }));
}

void RoutineRunner::releaseFinished() {
    std::vector<Entry> finished;
    // Ended entries leave the list before any is destroyed, and the stable split keeps the rest in
    // starting order.
    auto keep = std::stable_partition(entries_.begin(), entries_.end(),
                                      [](const Entry& e) { return e.state->running; });
    std::move(keep, entries_.end(), std::back_inserter(finished));
    entries_.erase(keep, entries_.end());
    // Destructors of locals may stop or start routines. The raised depth keeps those calls from
    // releasing again in here; what they end stays listed until a later release.
    ++resuming_;
    for (Entry& entry : finished) {
        entry.handle.destroy();
    }
    --resuming_;
}

} // namespace zt::engine
