#pragma once
// Multi-frame routines as C++20 coroutines.
//
//   Routine Blink(Light* l) {
//       for (;;) { l->on = !l->on; co_await WaitGameTime{0.5f}; }
//   }
//   component->StartCoroutine(Blink(light));
//
// A routine runs its first step inside StartCoroutine. Awaitables:
//   NextFrame       resume in the next frame, after the updates
//   EndOfFrame      resume at the end of this frame, after rendering
//   WaitGameTime{t} the game's timed wait: every frame add deltaTime x timeScale and go
//                   on in the first frame on which the sum is strictly greater than t
//   WaitSeconds{t}  resume once t scaled seconds have passed
//   WaitRealSeconds{t} the same in unscaled seconds (runs while the game is paused)
//   WaitUntil{f}    resume in the first later frame on which f() is true
//   another Routine run it to its end, then go on (in the same frame)
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
struct RoutineState;

// An awaiter that the scheduler asks once per frame whether it may go on.
struct PollAwaiter {
    virtual ~PollAwaiter() = default;
    virtual bool Poll() = 0;
};

enum class RoutineWait : uint8_t { None, NextFrame, EndOfFrame, Poll };

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    ~Routine();
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(h_); }

    // Awaiting a routine runs it as a sub-routine.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle h_;
};

struct RoutineState {
    std::coroutine_handle<> root;
    std::coroutine_handle<> current;  // innermost suspended coroutine
    Component* owner = nullptr;       // checked against `ownerAlive` before use
    RoutineWait wait = RoutineWait::None;
    PollAwaiter* poller = nullptr;
    uint64_t suspendFrame = 0;
    bool done = false;
    bool stopped = false;
    bool running = false;
};

// Handle to a running routine; reads as not running once it ends or is stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : s_(std::move(s)) {}
    bool IsRunning() const {
        auto s = s_.lock();
        return s && !s->done && !s->stopped;
    }
    std::shared_ptr<RoutineState> Lock() const { return s_.lock(); }

private:
    std::weak_ptr<RoutineState> s_;
};

// Runs every routine of one scene.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& h);
    void StopOwnedBy(const Component* owner);
    // Step 4 of the frame: NextFrame, polled waits.
    void ResumeFrame(uint64_t frame);
    // Step 7 of the frame: EndOfFrame waits.
    void ResumeEndOfFrame(uint64_t frame);
    size_t Count() const { return routines_.size(); }
    void StopAll();
    // Frees the frames of routines that ended or were stopped.
    void Sweep();

    static RoutineScheduler* Current();
    static void Bind(RoutineScheduler* s);

private:
    void Run(RoutineState& s);
    std::vector<std::shared_ptr<RoutineState>> routines_;
    bool sweepNeeded_ = false;
};

// ---- awaitables ----
namespace detail {
void Suspend(std::coroutine_handle<Routine::promise_type> h, RoutineWait wait, PollAwaiter* poller);
}

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) { detail::Suspend(h, RoutineWait::NextFrame, nullptr); }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) { detail::Suspend(h, RoutineWait::EndOfFrame, nullptr); }
    void await_resume() const noexcept {}
};

struct WaitGameTime : PollAwaiter {
    float time;
    float checkTime = 0;
    explicit WaitGameTime(float t) : time(t) {}
    bool Step();  // one step of the rule; true when the wait is over
    bool await_ready() { return Step(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) { detail::Suspend(h, RoutineWait::Poll, this); }
    void await_resume() const noexcept {}
    bool Poll() override { return Step(); }
};

struct WaitSeconds : PollAwaiter {
    float seconds;
    double start;
    explicit WaitSeconds(float s);
    bool await_ready() const noexcept { return seconds <= 0; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) { detail::Suspend(h, RoutineWait::Poll, this); }
    void await_resume() const noexcept {}
    bool Poll() override;
};

struct WaitRealSeconds : PollAwaiter {
    float seconds;
    double start;
    explicit WaitRealSeconds(float s);
    bool await_ready() const noexcept { return seconds <= 0; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) { detail::Suspend(h, RoutineWait::Poll, this); }
    void await_resume() const noexcept {}
    bool Poll() override;
};

struct WaitUntil : PollAwaiter {
    std::function<bool()> pred;
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) { detail::Suspend(h, RoutineWait::Poll, this); }
    void await_resume() const noexcept {}
    bool Poll() override { return pred(); }
};

}  // namespace engine
