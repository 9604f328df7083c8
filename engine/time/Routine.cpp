/*
 * Runs coroutines across frames. Start takes over a routine's frame and runs its first step; an
 * awaitable then records in the shared RoutineState what it waits for, and the two Resume passes
 * continue the innermost coroutine once that wait is over. Awaited sub-routines share the state of
 * their parent. Stopping just sets a flag, and Sweep later destroys the frames.
 */
#include "engine/time/Routine.h"

#include "engine/scene/Component.h"
#include "engine/scene/Log.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <exception>

namespace engine {
namespace {
RoutineScheduler* gScheduler = nullptr;
}

// ---- Routine ----
Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}
Routine::~Routine() {
    if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    h_.promise().state = parent.promise().state;
    h_.promise().continuation = parent;
    // The scheduler resumes current, so it must point at the sub-routine while that runs.
    // Returning h_ starts it at once, in the same frame.
    if (auto* s = h_.promise().state) s->current = h_;
    return h_;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    // A sub-routine hands control back to its parent; only the outermost one, without a
    // continuation, marks the state done.
    if (p.continuation) {
        if (p.state) p.state->current = p.continuation;
        return p.continuation;
    }
    if (p.state) p.state->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("routine ended by exception: {}", e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
    // The state is shared, so an exception in a sub-routine stops the whole chain.
    if (state) state->stopped = true;
}

namespace detail {
void Suspend(std::coroutine_handle<Routine::promise_type> h, RoutineWait wait, PollAwaiter* poller) {
    RoutineState* s = h.promise().state;
    if (!s) return;
    s->current = h;
    s->wait = wait;
    // The poller lives in the suspended coroutine's frame, so it is valid just until that frame
    // resumes or is destroyed.
    s->poller = poller;
    s->suspendFrame = Time::frameCount();
}
}  // namespace detail

// ---- awaitables ----
bool WaitGameTime::Step() {
    // With time 0.5 and steps of 0.25, the sum is 0.25 after the co_await, then 0.5 and 0.75 after
    // two polls; the third poll ends the wait. A time of 0 still suspends once.
    if (checkTime <= time) {
        checkTime += Time::deltaTime() * Time::timeScale();
        return false;
    }
    return true;
}

// The clock starts when the object is built, not when it is awaited.
WaitSeconds::WaitSeconds(float s) : seconds(s), start(Time::State().time) {}
bool WaitSeconds::Poll() { return Time::State().time - start >= seconds; }
WaitRealSeconds::WaitRealSeconds(float s) : seconds(s), start(Time::State().unscaledTime) {}
bool WaitRealSeconds::Poll() { return Time::State().unscaledTime - start >= seconds; }

// ---- scheduler ----
RoutineScheduler* RoutineScheduler::Current() { return gScheduler; }
void RoutineScheduler::Bind(RoutineScheduler* s) { gScheduler = s; }

RoutineScheduler::~RoutineScheduler() {
    // Frames are destroyed first, while their destructors can still reach this scheduler through
    // Current().
    StopAll();
    if (gScheduler == this) gScheduler = nullptr;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    auto state = std::make_shared<RoutineState>();
    Routine::Handle h = routine.Release();
    h.promise().state = state.get();
    state->root = h;
    state->current = h;
    state->owner = owner;
    // Listed before the first step, so a StopOwnedBy call made inside that step finds it.
    routines_.push_back(state);
    Run(*state);
    RoutineHandle handle(state);
    if (state->done || state->stopped) sweepNeeded_ = true;
    return handle;
}

void RoutineScheduler::Run(RoutineState& s) {
    s.wait = RoutineWait::None;
    s.poller = nullptr;
    // Keeps a nested pass from resuming this routine again and Sweep from destroying the frame
    // that is executing.
    s.running = true;
    s.current.resume();
    s.running = false;
    if (s.root.done()) s.done = true;
    if (s.done || s.stopped) sweepNeeded_ = true;
}

void RoutineScheduler::Stop(const RoutineHandle& h) {
    if (auto s = h.Lock()) {
        s->stopped = true;
        sweepNeeded_ = true;
    }
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
    for (auto& s : routines_)
        if (s->owner == owner) {
            s->stopped = true;
            sweepNeeded_ = true;
        }
}

void RoutineScheduler::StopAll() {
    for (auto& s : routines_) s->stopped = true;
    sweepNeeded_ = true;
    Sweep();
}

void RoutineScheduler::ResumeFrame(uint64_t frame) {
    // Routines started during this pass wait for the next frame: iterate a fixed count.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        auto s = routines_[i];  // keep alive while it runs
        // A routine suspended in frame 7 is passed over until frame 8, even if its wait was set
        // earlier in this pass.
        if (s->done || s->stopped || s->running || s->suspendFrame >= frame) continue;
        if (s->wait == RoutineWait::NextFrame) {
            Run(*s);
        } else if (s->wait == RoutineWait::Poll) {
            if (s->poller && s->poller->Poll()) Run(*s);
        }
    }
    Sweep();
}

void RoutineScheduler::ResumeEndOfFrame(uint64_t frame) {
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        auto s = routines_[i];
        if (s->done || s->stopped || s->running) continue;
        // Here the same frame counts: a wait begun in frame 7 ends in this pass of frame 7.
        if (s->wait == RoutineWait::EndOfFrame && s->suspendFrame <= frame) Run(*s);
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (!sweepNeeded_) return;
    // Cleared first, so a stop made by a destructor below sets it again for the next sweep.
    sweepNeeded_ = false;
    // Destroying a frame may run destructors that stop other routines; collect first.
    std::vector<std::shared_ptr<RoutineState>> finished;
    auto keep = std::stable_partition(routines_.begin(), routines_.end(), [](const std::shared_ptr<RoutineState>& s) {
        return !(s->done || s->stopped) || s->running;
    });
    finished.assign(std::make_move_iterator(keep), std::make_move_iterator(routines_.end()));
    routines_.erase(keep, routines_.end());
    for (auto& s : finished) {
        s->done = true;
        // Destroying the root also destroys the Routine objects held in its frame, and with them
        // the frames of awaited sub-routines.
        if (s->root) s->root.destroy();
        s->root = {};
        s->current = {};
    }
}

}  // namespace engine
