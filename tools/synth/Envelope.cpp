/*
 * Computes envelope levels and parameter sweeps purely from the time passed in, with no state kept
 * between calls.
 */
#include "tools/synth/Envelope.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

double heldLevel(const Adsr& env, double t)
{
    // For times from zero up, a zero attack or decay fails its comparison, so neither division is
    // by zero.
    if (t < env.attack)
        return t / env.attack;
    const double intoDecay = t - env.attack;
    if (intoDecay < env.decay)
        return 1.0 - (1.0 - env.sustain) * intoDecay / env.decay;
    return env.sustain;
}

} // namespace

float Adsr::at(double t, double gate) const
{
    if (t < 0.0)
        return 0.0f;
    if (t < gate)
        return static_cast<float>(heldLevel(*this, t));
    const double released = (t - gate) / std::max(release, 1e-6);
    // A gate shorter than the attack releases from the level reached: attack 0.01 and gate 0.005
    // start the fall at 0.5.
    return released >= 1.0 ? 0.0f : static_cast<float>(heldLevel(*this, gate) * (1.0 - released));
}

double Adsr::length(double gate) const
{
    return gate + release;
}

float strike(double t, double attack, double decay)
{
    if (t < 0.0)
        return 0.0f;
    if (t < attack)
        return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / decay));
}

double glide(double from, double to, double t, double duration)
{
    const double x = std::clamp(t / duration, 0.0, 1.0);
    // Interpolates by ratio, so both ends must be nonzero and of one sign; halfway from 400 to 100
    // is 200.
    return from * std::pow(to / from, x);
}

double ramp(double from, double to, double t, double duration)
{
    const double x = std::clamp(t / duration, 0.0, 1.0);
    return from + (to - from) * x;
}

} // namespace synth
