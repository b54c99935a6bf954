/*
 * Produces one sample at a time from a phase that runs from 0 up to 1 per cycle. Each call to next
 * shapes the current phase into a sample, then advances the phase by frequency over sample rate,
 * so pitch changes cause no jump in the wave.
 */
#include "tools/synth/Oscillator.h"

#include "tools/synth/Buffer.h"

#include <cmath>

namespace synth {

namespace {

// Smooths the jump of a discontinuous wave over one sample on each side.
double polyBlep(double phase, double step)
{
    if (phase < step) {
        // Just after the jump the correction runs from -1 up to 0.
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        // Just before the jump it runs from 0 up to 1.
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double sampleOf(Wave wave, double phase, double step)
{
    switch (wave) {
    case Wave::Sine:
        return std::sin(2.0 * kPi * phase);
    case Wave::Triangle:
        // Runs from -1 at phase 0 to 1 at phase 0.5 and back. It has no jump, so it needs no
        // correction.
        return 1.0 - 4.0 * std::fabs(phase - 0.5);
    case Wave::Square: {
        // The square also falls at phase 0.5. Shifting by half a cycle brings that edge to 0,
        // where polyBlep looks for it; it is subtracted because the edge goes down. At phase 0 the
        // result is 1 - 1 = 0, midway through the jump.
        const double shifted = std::fmod(phase + 0.5, 1.0);
        return (phase < 0.5 ? 1.0 : -1.0) + polyBlep(phase, step) - polyBlep(shifted, step);
    }
    case Wave::Saw:
        return 2.0 * phase - 1.0 - polyBlep(phase, step);
    }
    return 0.0;
}

} // namespace

// Keeps only the fraction, so -0.25 starts at 0.75.
Oscillator::Oscillator(Wave wave, double startPhase)
    : wave_(wave), phase_(startPhase - std::floor(startPhase))
{
}

float Oscillator::next(double frequency)
{
    // A negative frequency, as deep modulation can give, runs forward like a positive one.
    const double step = std::fabs(frequency) / kSampleRate;
    const double value = sampleOf(wave_, phase_, step > 0.0 ? step : 1e-9);
    phase_ += step;
    // Taking off the whole part, not just 1, keeps the phase in range even when a step exceeds a
    // full cycle.
    phase_ -= std::floor(phase_);
    return static_cast<float>(value);
}

// Each 12 notes double the frequency: 81 gives 880 Hz. Fractions give pitches between the keys.
double midiToHz(double note)
{
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

} // namespace synth
