/*
 * Holds just the limits; the clocks and the drift r belong to the caller, so one Drift can serve
 * several creatures. In tick the two clocks run down and are refilled independently.
 */
#include "inhabitants/Drift.h"

#include "engine/core/Random.h"

namespace {
constexpr float kMaxDrift = 1.1f;
constexpr float kDriftEvery = 1.0f;
} // namespace

bool Drift::tick(float& delay, float& delay2, float& r, float dt) const
{
    delay -= dt;
    delay2 -= dt;
    bool turn = false;
    if (delay2 <= 0) {
        // Positive about half the time.
        turn = engine::Random::range(-50, 51) > 0;
        delay2 = turnEvery;
    }
    if (delay <= 0) {
        r = engine::Random::range(-kMaxDrift, kMaxDrift);
        delay = kDriftEvery;
    }
    return turn;
}

// Above the top or at the bottom or below.
void Drift::keepInBand(float y, float& r) const
{
    if (y > bandTop || y <= bandBottom) r = -r;
}
