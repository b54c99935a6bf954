/*
 * Filters samples through a second-order recursive filter and shapes peaks with a soft clipper and
 * a limiter. A Biquad carries its last two inputs and outputs from call to call, so samples must
 * arrive in order and each signal needs its own instance.
 */
#include "tools/synth/Filter.h"

#include <algorithm>
#include <cmath>

namespace synth {

Biquad::Biquad(FilterKind kind, double frequency, double q) : kind_(kind)
{
    tune(frequency, q);
}

void Biquad::tune(double frequency, double q)
{
    // The upper bound, 19845 Hz, stays below half the sample rate.
    const double f = std::clamp(frequency, 10.0, 0.45 * kSampleRate);
    const double w = 2.0 * kPi * f / kSampleRate;
    const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    const double cosW = std::cos(w);
    const double a0 = 1.0 + alpha;
    switch (kind_) {
    case FilterKind::Lowpass:
        b0_ = (1.0 - cosW) / 2.0;
        b1_ = 1.0 - cosW;
        b2_ = b0_;
        break;
    case FilterKind::Highpass:
        b0_ = (1.0 + cosW) / 2.0;
        b1_ = -(1.0 + cosW);
        b2_ = b0_;
        break;
    case FilterKind::Bandpass:
        b0_ = alpha;
        b1_ = 0.0;
        b2_ = -alpha;
        break;
    }
    // Dividing by a0 here spares process a division per sample.
    b0_ /= a0;
    b1_ /= a0;
    b2_ /= a0;
    a1_ = -2.0 * cosW / a0;
    a2_ = (1.0 - alpha) / a0;
}

float Biquad::process(float input)
{
    const double y = b0_ * input + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = input;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

void applyFilter(Buffer& buffer, FilterKind kind, double frequency, double q)
{
    Biquad filter(kind, frequency, q);
    for (float& sample : buffer)
        sample = filter.process(sample);
}

void saturate(Buffer& buffer, float drive)
{
    // Bringing the peak to 1 first makes drive act alike on quiet and loud buffers; scale then
    // maps that peak back to 1.
    normalise(buffer, 0.0);
    const float scale = 1.0f / std::tanh(drive);
    for (float& sample : buffer)
        sample = std::tanh(sample * drive) * scale;
}

void limit(Buffer& buffer, float threshold, double release)
{
    const float recovery = static_cast<float>(std::exp(-1.0 / (release * kSampleRate)));
    float level = threshold;
    for (float& sample : buffer) {
        // The level jumps to a louder sample at once and sinks back gradually, never below
        // threshold, so the gain never exceeds 1. With threshold 0.5, a sample of 1.0 comes out as
        // 0.5.
        level = std::max(std::fabs(sample), threshold + (level - threshold) * recovery);
        sample *= threshold / level;
    }
}

} // namespace synth
