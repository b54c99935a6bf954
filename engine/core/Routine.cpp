/*
 * Runs timed routines as a stack of coroutine frames, with the innermost at the back. A co_await
 * on a wait stores it in the routine's promise, and step() resumes the innermost routine once
 * waitIsOver() agrees. Awaiting another routine pushes it on the same stack, and run() pops it
 * when done and carries on with its parent. A shared phase counter, advanced by
 * beginRoutinePhase(), keeps timed and conditional waits from ending in the phase they began in.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <exception>

namespace engine {

namespace {
long& routinePhase()
{
    static long phase = 0;
    return phase;
}
} // namespace

void beginRoutinePhase() { routinePhase() += 1; }

void Routine::promise_type::unhandled_exception()
{
    // Rethrowing is how the exception's type is recovered. Once this returns, the coroutine counts
    // as done, so a parent awaiting it continues as after a normal end.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::line(std::string("timed routine stopped by an error: ") + e.what());
    } catch (...) {
        Log::line("timed routine stopped by an unknown error");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine()
{
    if (handle_) handle_.destroy();
}

bool Routine::await_suspend(Handle parent)
{
    RoutineState* state = parent.promise().state;
    // Ownership moves to the stack here; otherwise the awaited Routine's destructor would destroy
    // the frame a second time.
    Handle child = release();
    child.promise().state = state;
    state->stack.push_back(child);
    child.resume();
    if (!child.done()) return true;
    // The child finished at once: the parent goes on without a frame's pause.
    state->stack.pop_back();
    child.destroy();
    // Returning false resumes the parent immediately.
    return false;
}

RoutineState::~RoutineState()
{
    // Innermost first, since a nested routine may still refer to locals of the parent that awaits
    // it.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
}

void RoutineState::run()
{
    running = true;
    while (!stack.empty()) {
        Routine::Handle top = stack.back();
        top.resume();
        // Suspended on a wait, or on a nested routine now above it on the stack.
        if (!top.done()) break;
        top.destroy();
        stack.pop_back();
        // A routine may be stopped while it runs; the parents left on the stack are then not
        // resumed, and the destructor frees them.
        if (stopped) break;
        // The parent continues straight after its nested routine ends.
    }
    running = false;
}

void RoutineState::step()
{
    if (stopped || stack.empty()) return;
    if (!waitIsOver(stack.back().promise().wait)) return;
    // Cleared before resuming, because the routine may store a new wait while it runs.
    stack.back().promise().wait = Wait{};
    run();
}

bool waitIsOver(const Wait& wait)
{
    switch (wait.kind) {
    case Wait::Kind::Nothing:
        return true;
    case Wait::Kind::NextFrame:
        return Time::frameCount() > wait.frame;
    case Wait::Kind::GameTime:
        // The small tolerance absorbs rounding: a clock at 0.9999999999999999 already satisfies a
        // deadline of 1.0.
        return wait.phase < routinePhase() && Time::time() + 1e-9 >= wait.until;
    case Wait::Kind::RealTime:
        return wait.phase < routinePhase() && Time::realtimeSinceStartup() + 1e-9 >= wait.until;
    case Wait::Kind::Until:
        // An empty condition never holds, so such a routine stays suspended.
        return wait.phase < routinePhase() && wait.condition && wait.condition();
    }
    return true;
}

void WaitAwaiter::await_suspend(Routine::Handle h)
{
    // Frame and phase are stamped at suspension, whereas a deadline was already fixed when the
    // awaiter was created.
    wait.frame = Time::frameCount();
    wait.phase = routinePhase();
    h.promise().wait = std::move(wait);
}

WaitAwaiter WaitForSeconds(double seconds)
{
    WaitAwaiter a;
    a.wait.kind = Wait::Kind::GameTime;
    a.wait.until = Time::time() + seconds;
    return a;
}

WaitAwaiter WaitForSecondsRealtime(double seconds)
{
    WaitAwaiter a;
    a.wait.kind = Wait::Kind::RealTime;
    a.wait.until = Time::realtimeSinceStartup() + seconds;
    return a;
}

WaitAwaiter NextFrame()
{
    WaitAwaiter a;
    a.wait.kind = Wait::Kind::NextFrame;
    return a;
}

WaitAwaiter WaitUntil(std::function<bool()> condition)
{
    WaitAwaiter a;
    a.wait.kind = Wait::Kind::Until;
    a.wait.condition = std::move(condition);
    return a;
}

} // namespace engine
