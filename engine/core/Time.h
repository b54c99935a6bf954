#pragma once

#include "engine/core/WorldTime.h"

namespace engine {

// The clocks game code reads: those of the current world (World::time()), all zero while no
// world exists; and the real time since the process started, which also moves when the
// real-time clock is moved (the runner's `clock` command).
class Time {
public:
    static float deltaTime() { return now().deltaTime(); }
    static float unscaledDeltaTime() { return now().unscaledDeltaTime(); }
    static double time() { return now().time(); }
    static double unscaledTime() { return now().unscaledTime(); }
    static float timeScale() { return now().timeScale(); }
    // Ignored while no world exists.
    static void setTimeScale(float scale);
    static long frameCount() { return now().frameCount(); }
    static double realtimeSinceStartup() { return realtime(); }

    // The world's frame loop moves real time with its frames.
    static void advanceRealtime(double seconds) { realtime() += seconds; }
    // The current world's clock and real time back to zero.
    static void reset();

private:
    static const WorldTime& now();
    static double& realtime();
};

} // namespace engine
