#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
struct RoutineState;

// What a suspended routine waits for.
struct Wait {
    enum class Kind { Nothing, NextFrame, GameTime, RealTime, Until };
    Kind kind = Kind::Nothing;
    double until = 0.0;
    long frame = 0;
    long phase = 0;
    std::function<bool()> condition;
};

// The return type of a timed routine: `engine::Routine CountDown() { co_await WaitForSeconds(1); }`.
// Awaiting a Routine from another runs it to its end first.
class Routine {
public:
    struct promise_type {
        Wait wait;
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle release()
    {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// A running routine: its stack of nested routines and its owner.
struct RoutineState {
    Component* owner = nullptr;
    std::vector<Routine::Handle> stack;
    bool stopped = false;
    bool running = false;

    ~RoutineState();
    bool finished() const { return stack.empty(); }
    // Resumes the innermost routine if its wait is over; cleans up finished ones.
    void step();
    // Runs the innermost routine until it suspends, then pops finished routines.
    void run();
};

using RoutineHandle = std::weak_ptr<RoutineState>;

struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Waits this many seconds of game time (scaled by the time scale).
WaitAwaiter WaitForSeconds(double seconds);
// Waits this many seconds of real time.
WaitAwaiter WaitForSecondsRealtime(double seconds);
// Resumes in the next frame.
WaitAwaiter NextFrame();
// Resumes in the first frame in which the condition holds.
WaitAwaiter WaitUntil(std::function<bool()> condition);

// The frame's routine phase; the world calls it once per frame after the updates.
void beginRoutinePhase();
bool waitIsOver(const Wait& wait);

} // namespace engine
