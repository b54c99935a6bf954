/*
 * Instruments that fill a buffer sample by sample, working out pitch, tone and level from the time
 * of each sample; the plucked string instead feeds on its own stored cycle. Those given a gate
 * size their buffer from the envelope, while those given seconds use that length directly.
 * Oscillators and filters carry state between samples, so samples must be made in order, and they
 * live for one call, so notes share nothing.
 */
#include "tools/synth/Tones.h"

#include "tools/synth/Filter.h"
#include "tools/synth/Noise.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

// Vibrato that fades in after `delay`, as a player would add it.
double vibrato(double t, double delay, double depth, double rate)
{
    // With delay 0.18 and depth 0.006 the swing is zero until 0.18 s, 0.003 at 0.28 s and full
    // from 0.38 s. The result is a factor around 1 to multiply a frequency by.
    const double amount = std::clamp((t - delay) / 0.2, 0.0, 1.0) * depth;
    return 1.0 + amount * std::sin(2.0 * kPi * rate * t);
}

} // namespace

Buffer note(Wave wave, double frequency, double gate, const Adsr& env)
{
    Buffer out(samplesFor(env.length(gate)));
    Oscillator osc(wave);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = osc.next(frequency) * env.at(timeOf(i), gate);
    return out;
}

Buffer sweep(Wave wave, double fromHz, double toHz, double seconds, double attack, double decay)
{
    Buffer out(samplesFor(seconds));
    Oscillator osc(wave);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        out[i] = osc.next(glide(fromHz, toHz, t, seconds)) * strike(t, attack, decay);
    }
    return out;
}

Buffer pluck(double frequency, double seconds, double damping, double brightness, std::uint32_t seed)
{
    // One cycle of the string in whole samples, so the pitch is rounded to what such a length can
    // give. At least 2 keeps the modulo valid and gives each sample a neighbour other than itself.
    const std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(std::lround(kSampleRate / frequency)));
    Buffer string(period);
    Noise noise(seed);
    float smoothed = 0.0f;
    for (float& sample : string) {
        // A one-pole lowpass over the noise: brightness 1 passes it unchanged, smaller values
        // follow it more slowly and leave less treble.
        smoothed += static_cast<float>(brightness) * (noise.next() - smoothed);
        sample = smoothed;
    }
    Buffer out(samplesFor(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t at = i % period;
        const float current = string[at];
        out[i] = current;
        // Averaging with the next sample dulls the string a little on each pass, and damping
        // lowers its level. The output takes the value before this update. The last slot wraps to
        // slot 0, which already holds its new value for this pass.
        string[at] = static_cast<float>(damping) * 0.5f * (current + string[(at + 1) % period]);
    }
    // The string starts as noise at full swing; a millisecond's ramp keeps the pick
    // from clicking, also where a note falls on a loop's first sample.
    fadeEdges(out, 0.001, std::min(0.03, seconds / 4.0));
    return out;
}

Buffer bell(double frequency, double seconds, double ratio, double index, double decay)
{
    Buffer out(samplesFor(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        // The modulation fades with half the time constant of decay, so the overtones thin out
        // early: with decay 1, the index is down to about 37% after 0.5 s.
        const double modIndex = index * std::exp(-t / (0.5 * decay));
        const double modulator = std::sin(2.0 * kPi * frequency * ratio * t);
        out[i] = static_cast<float>(std::sin(2.0 * kPi * frequency * t + modIndex * modulator)) * strike(t, 0.002, decay);
    }
    // No fade-in is asked for, since the strike has its own 2 ms attack. The quarter limit keeps
    // the fade-out short on brief notes: 0.04 s gets 0.01 s.
    fadeEdges(out, 0.0, std::min(0.02, seconds / 4.0));
    return out;
}

Buffer brass(double frequency, double gate)
{
    const Adsr env{0.02, 0.12, 0.75, 0.09};
    Buffer out(samplesFor(env.length(gate)));
    Oscillator low(Wave::Saw), high(Wave::Saw, 0.3);
    Biquad filter(FilterKind::Lowpass, frequency * 2.0, 1.2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double f = frequency * vibrato(t, 0.18, 0.006, 5.5);
        const double brightness = 1.5 + 5.0 * strike(t, 0.03, 0.2);
        // The cutoff follows the plain frequency, not the vibrato pitch, so only the strike moves
        // the filter.
        filter.tune(frequency * brightness, 1.2);
        // The slight detuning makes the saws beat: at 440 Hz they run at 438.68 and 441.32, about
        // 2.6 beats a second. Halving keeps the sum within the range of one saw.
        const float raw = 0.5f * (low.next(f * 0.997) + high.next(f * 1.003));
        out[i] = filter.process(raw) * env.at(t, gate);
    }
    return out;
}

Buffer wahBrass(double frequency, double gate, double vibratoDepth)
{
    const Adsr env{0.03, 0.1, 0.85, 0.12};
    Buffer out(samplesFor(env.length(gate)));
    Oscillator osc(Wave::Saw);
    Biquad filter(FilterKind::Lowpass, frequency, 2.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        // Rises from 0 to 1 at half the gate and returns to 0 at its end; the clamp holds it shut
        // through the release. The cutoff thus runs from 1.2 to 5.2 times the frequency and back.
        const double opening = std::sin(kPi * std::clamp(t / gate, 0.0, 1.0));
        filter.tune(frequency * (1.2 + 4.0 * opening), 2.0);
        const double wobble = 1.0 + vibratoDepth * std::clamp(t / gate, 0.0, 1.0) * std::sin(2.0 * kPi * 5.0 * t);
        out[i] = filter.process(osc.next(frequency * wobble)) * env.at(t, gate);
    }
    return out;
}

Buffer chipLead(double frequency, double gate)
{
    const Adsr env{0.004, 0.08, 0.55, 0.05};
    Buffer out(samplesFor(env.length(gate)));
    Oscillator osc(Wave::Square);
    Biquad soften(FilterKind::Lowpass, 5000.0, 0.707);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        out[i] = soften.process(osc.next(frequency * vibrato(t, 0.15, 0.005, 6.0))) * env.at(t, gate);
    }
    return out;
}

Buffer bass(double frequency, double gate)
{
    const Adsr env{0.004, 0.15, 0.6, 0.06};
    Buffer out(samplesFor(env.length(gate)));
    Oscillator osc(Wave::Saw), sub(Wave::Sine);
    Biquad filter(FilterKind::Lowpass, frequency * 4.0, 0.9);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        filter.tune(frequency * (2.0 + 6.0 * strike(t, 0.002, 0.08)), 0.9);
        const float raw = 0.6f * osc.next(frequency) + 0.5f * sub.next(frequency);
        out[i] = filter.process(raw) * env.at(t, gate);
    }
    return out;
}

} // namespace synth
