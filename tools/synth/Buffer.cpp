/*
 * Converts between seconds and sample counts, and mixes, scales and measures buffers of samples.
 * Times in seconds pass through samplesFor, so the mixers and fades share its rounding and its
 * treatment of negative times as zero.
 */
#include "tools/synth/Buffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace synth {

std::size_t samplesFor(double seconds)
{
    // Rounds to the nearest sample, so 0.01 s gives 441; a negative time must not reach the
    // unsigned cast.
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

double timeOf(std::size_t index)
{
    return static_cast<double>(index) / kSampleRate;
}

double secondsOf(const Buffer& buffer)
{
    return static_cast<double>(buffer.size()) / kSampleRate;
}

Buffer silence(double seconds)
{
    return Buffer(samplesFor(seconds), 0.0f);
}

void mixInto(Buffer& target, const Buffer& source, double atSeconds, float gain)
{
    const std::size_t start = samplesFor(atSeconds);
    // The target only grows, and any gap before the source starts is filled with silence.
    if (target.size() < start + source.size())
        target.resize(start + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i)
        target[start + i] += source[i] * gain;
}

void mixWrapped(Buffer& target, const Buffer& source, double atSeconds, float gain)
{
    // An empty target would make the modulo below divide by zero.
    if (target.empty())
        return;
    const std::size_t start = samplesFor(atSeconds);
    for (std::size_t i = 0; i < source.size(); ++i)
        target[(start + i) % target.size()] += source[i] * gain;
}

Buffer scaled(Buffer buffer, float gain)
{
    for (float& sample : buffer)
        sample *= gain;
    return buffer;
}

float peakOf(const Buffer& buffer)
{
    float peak = 0.0f;
    for (float sample : buffer)
        peak = std::max(peak, std::fabs(sample));
    return peak;
}

void normalise(Buffer& buffer, double peakDb)
{
    const float peak = peakOf(buffer);
    // Silence has no peak to scale by, so it is left as it is.
    if (peak <= 0.0f)
        return;
    // For peakDb -20 and a peak of 0.5 the gain is 0.1 / 0.5 = 0.2.
    const float gain = static_cast<float>(std::pow(10.0, peakDb / 20.0)) / peak;
    for (float& sample : buffer)
        sample *= gain;
}

void fadeEdges(Buffer& buffer, double fadeInSeconds, double fadeOutSeconds)
{
    const std::size_t fadeIn = std::min(samplesFor(fadeInSeconds), buffer.size());
    const std::size_t fadeOut = std::min(samplesFor(fadeOutSeconds), buffer.size());
    // Over four samples the factors are 0, 0.25, 0.5 and 0.75. Where the two fades overlap in a
    // short buffer, both factors apply.
    for (std::size_t i = 0; i < fadeIn; ++i)
        buffer[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    for (std::size_t i = 0; i < fadeOut; ++i)
        buffer[buffer.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
}

double decibelsOf(float amplitude)
{
    return amplitude <= 0.0f ? -std::numeric_limits<double>::infinity() : 20.0 * std::log10(amplitude);
}

} // namespace synth
