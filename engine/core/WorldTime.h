#pragma once

namespace engine {

// The game clock of one world, moved by its frame loop: game time is scaled by the time
// scale, unscaled time is not. Real time is the process's (see Time::realtimeSinceStartup).
class WorldTime {
public:
    float deltaTime() const { return static_cast<float>(delta_ * scale_); }
    float unscaledDeltaTime() const { return static_cast<float>(delta_); }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float timeScale() const { return static_cast<float>(scale_); }
    // A negative scale stops the clock.
    void setTimeScale(float scale) { scale_ = scale < 0 ? 0 : scale; }
    long frameCount() const { return frame_; }

    // The start of a frame of `dt` unscaled seconds.
    void beginFrame(double dt);

private:
    double delta_ = 0.0;
    double scale_ = 1.0;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    long frame_ = 0;
};

} // namespace engine
