/*
 * Builds percussive sounds from two sources: seeded noise through a filter, and a sine whose pitch
 * falls. The general shapes, noiseHit and thud, are layered to make the kick and snare, while the
 * hat is a noiseHit alone. Velocity scales the finished mix, so it changes loudness but not tone.
 */
#include "tools/synth/Percussion.h"

#include "tools/synth/Envelope.h"
#include "tools/synth/Noise.h"
#include "tools/synth/Oscillator.h"

#include <algorithm>
#include <cmath>

namespace synth {

Buffer noiseHit(const NoiseHit& hit, std::uint32_t seed)
{
    Buffer out(samplesFor(hit.seconds));
    Noise noise(seed);
    Biquad filter(hit.kind, hit.frequency, hit.q);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = filter.process(noise.next()) * strike(timeOf(i), hit.attack, hit.decay);
    // The last argument is capped at a quarter of the clip, so very short hits keep their body: a
    // 0.02 s click gets 0.005 s, a 0.25 s snare 0.01 s.
    fadeEdges(out, 0.0, std::min(0.01, hit.seconds / 4.0));
    return out;
}

Buffer noiseSweep(double fromHz, double toHz, double q, double seconds, double attack, std::uint32_t seed)
{
    Buffer out(samplesFor(seconds));
    Noise noise(seed);
    Biquad filter(FilterKind::Bandpass, fromHz, q);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        // Retunes on every sample; the filter keeps its state, so the sweep stays smooth.
        filter.tune(glide(fromHz, toHz, t, seconds), q);
        // Rises linearly to 1 at attack and falls to 0 at the end; squaring below softens both
        // slopes. With 1 s and an attack of 0.25, t = 0.125 gives 0.5, squared 0.25. The attack
        // must be shorter than the clip, or the fall divides by zero or less.
        const double level = t < attack ? t / attack : 1.0 - (t - attack) / (seconds - attack);
        out[i] = filter.process(noise.next()) * static_cast<float>(level * level);
    }
    return out;
}

Buffer thud(double fromHz, double toHz, double decay)
{
    // The length follows from the decay: the kick's 0.09 gives 0.54 s, with the pitch gliding over
    // the first third, 0.18 s.
    const double seconds = decay * 6.0;
    Buffer out(samplesFor(seconds));
    Oscillator osc(Wave::Sine);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        out[i] = osc.next(glide(fromHz, toHz, t, decay * 2.0)) * strike(t, 0.001, decay);
    }
    fadeEdges(out, 0.0, decay);
    return out;
}

Buffer crackle(double seconds, double clicksPerSecond, double brightHz, std::uint32_t seed)
{
    Buffer out(samplesFor(seconds));
    Noise noise(seed);
    // The chance of a click starting on any one sample. As it thins out evenly to zero, about half
    // of clicksPerSecond times seconds clicks are expected.
    const double chance = clicksPerSecond / kSampleRate;
    double level = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double thinning = 1.0 - timeOf(i) / seconds;
        // All draws come from one generator, so adding or reordering them changes the clip for a
        // given seed.
        if (noise.unit() < chance * thinning)
            level = 0.4 + 0.6 * noise.unit();
        out[i] = static_cast<float>(level) * noise.next();
        // A click fades to about a tenth within 32 samples.
        level *= 0.93;
    }
    applyFilter(out, FilterKind::Highpass, brightHz);
    applyFilter(out, FilterKind::Lowpass, 4.0 * brightHz);
    return out;
}

Buffer kick(float velocity)
{
    Buffer body = thud(150.0, 45.0, 0.09);
    // The seed is fixed, so kicks differ only in loudness.
    const Buffer click = noiseHit({FilterKind::Lowpass, 3000.0, 0.7, 0.0005, 0.004, 0.02}, 7);
    mixInto(body, click, 0.0, 0.3f);
    for (float& sample : body)
        sample *= velocity;
    return body;
}

Buffer snare(float velocity, std::uint32_t seed)
{
    Buffer out = noiseHit({FilterKind::Bandpass, 2500.0, 0.6, 0.001, 0.06, 0.25}, seed);
    // The body lasts 0.24 s and fits inside the 0.25 s of noise.
    mixInto(out, thud(240.0, 180.0, 0.04), 0.0, 0.5f);
    for (float& sample : out)
        sample *= velocity;
    return out;
}

Buffer hat(float velocity, bool open, std::uint32_t seed)
{
    // The length is five decays: 0.6 s open, 0.125 s closed.
    const double decay = open ? 0.12 : 0.025;
    Buffer out = noiseHit({FilterKind::Highpass, 7000.0, 0.9, 0.0005, decay, decay * 5.0}, seed);
    for (float& sample : out)
        sample *= velocity;
    return out;
}

} // namespace synth
