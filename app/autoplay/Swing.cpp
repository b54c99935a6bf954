/*
 * Predicts the swing by replaying it one frame at a time, each result being a new value.
 */
#include "app/autoplay/Swing.h"

#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kDegrees = 180.0f / kPi;
// The cart turns the swing back when the rotation's z reaches this (about 66.7 degrees).
constexpr float kTurnZ = 0.55f;
} // namespace

Swing Swing::of(float quatZ, float quatW, bool turningLeft)
{
    // atan2 gives half the rotation, so z 0.5 and w 0.866 make 60 degrees.
    return {2.0f * std::atan2(quatZ, quatW) * kDegrees, turningLeft};
}

Swing Swing::after(int frames, float degreesPerSecond, float dt) const
{
    Swing s = *this;
    const float step = degreesPerSecond * dt;
    for (int i = 0; i < frames; ++i) {
        s.angle += s.turningLeft ? -step : step;
        const float z = std::sin(s.angle / kDegrees / 2.0f);
        // Tested after the step, so the angle may pass the limit before it turns.
        if (s.turningLeft ? z <= -kTurnZ : z >= kTurnZ) s.turningLeft = !s.turningLeft;
    }
    return s;
}

float Swing::dirX() const { return std::sin(angle / kDegrees); }

float Swing::dirY() const { return -std::cos(angle / kDegrees); }
