#pragma once

namespace engine {

// The frame's clocks. Game time is scaled by the time scale; real time is not,
// and also moves when the real-time clock is moved (the runner's `clock` command).
class Time {
public:
    static float deltaTime() { return static_cast<float>(state().delta * state().scale); }
    static float unscaledDeltaTime() { return static_cast<float>(state().delta); }
    static double time() { return state().time; }
    static double unscaledTime() { return state().unscaledTime; }
    static double realtimeSinceStartup() { return state().realtime; }
    static float timeScale() { return static_cast<float>(state().scale); }
    static void setTimeScale(float scale) { state().scale = scale < 0 ? 0 : scale; }
    static long frameCount() { return state().frame; }

    // Driven by the world's frame loop.
    static void beginFrame(double dt);
    static void advanceRealtime(double seconds) { state().realtime += seconds; }
    static void reset() { state() = State{}; }

private:
    struct State {
        double delta = 0.0;
        double scale = 1.0;
        double time = 0.0;
        double unscaledTime = 0.0;
        double realtime = 0.0;
        long frame = 0;
    };
    static State& state();
};

} // namespace engine
