#pragma once

#include "tools/synth/Buffer.h"

namespace synth {

enum class FilterKind { Lowpass, Highpass, Bandpass };

// A two-pole resonant filter (the classic audio-cookbook biquad). It can be retuned
// every sample without losing its state, for sweeps and formant glides. The band-pass
// has unity gain at its centre.
class Biquad {
public:
    Biquad(FilterKind kind, double frequency, double q);

    void tune(double frequency, double q);
    float process(float input);

private:
    FilterKind kind_;
    double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Runs the whole buffer through a fixed filter.
void applyFilter(Buffer& buffer, FilterKind kind, double frequency, double q = 0.707);

// Soft saturation of the whole buffer, its peak taken as full scale: a higher `drive`
// squashes more (shouts, grit, a blown-out boom).
void saturate(Buffer& buffer, float drive);

// Holds the buffer's peaks down to `threshold` of full scale, recovering over
// `release` seconds: music sounds fuller at the same peak level, without clipping.
void limit(Buffer& buffer, float threshold, double release);

} // namespace synth
