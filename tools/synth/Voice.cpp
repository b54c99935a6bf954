/*
 * Makes voice-like sounds by sending a saw and noise through three parallel bandpass filters whose
 * centres move with the vowel. Each syllable is rendered into its own buffer, then mixed in at its
 * start time. One noise generator runs through all syllables and feeds both the pitch wobble and
 * the breath, so adding, dropping or reordering a draw or a syllable changes the noise that
 * follows.
 */
#include "tools/synth/Voice.h"

#include "tools/synth/Envelope.h"
#include "tools/synth/Filter.h"
#include "tools/synth/Noise.h"
#include "tools/synth/Oscillator.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace synth {

namespace {

constexpr double kBreathLength = 0.05;
constexpr double kRingOut = 0.03;
constexpr std::array<double, 3> kBandwidths{90.0, 120.0, 180.0};
constexpr std::array<float, 3> kFormantGains{1.0f, 0.55f, 0.3f};

class FormantBank {
public:
    explicit FormantBank(const Vowel& start)
        : filters_{Biquad(FilterKind::Bandpass, start.f1, 5.0), Biquad(FilterKind::Bandpass, start.f2, 5.0),
                   Biquad(FilterKind::Bandpass, start.f3, 5.0)}
    {
    }

    // Must be called once per sample in order, as the filters keep their history while their
    // centres move.
    float process(float input, const Vowel& shape)
    {
        const std::array<double, 3> centres{shape.f1, shape.f2, shape.f3};
        float out = 0.0f;
        for (std::size_t k = 0; k < filters_.size(); ++k) {
            // Dividing the centre by a fixed bandwidth gives the Q: 730 Hz over 90 Hz is about
            // 8.1. This replaces the constructor's 5.0 before the first sample is processed.
            filters_[k].tune(centres[k], centres[k] / kBandwidths[k]);
            out += kFormantGains[k] * filters_[k].process(input);
        }
        return out;
    }

private:
    std::array<Biquad, 3> filters_;
};

Vowel blend(const Vowel& a, const Vowel& b, double x, double scale)
{
    return {scale * (a.f1 + (b.f1 - a.f1) * x), scale * (a.f2 + (b.f2 - a.f2) * x),
            scale * (a.f3 + (b.f3 - a.f3) * x)};
}

// Both voicing and breath die away over the syllable's last 50 ms.
double releaseLevel(double t, const Syllable& s)
{
    // Past the syllable's end the clamp gives 0, so during the ring-out the filters get silence
    // and only their tails are heard.
    return std::clamp((s.length - t) / 0.05, 0.0, 1.0);
}

// Voicing starts once the breath has mostly passed.
float voicedLevel(double t, const Syllable& s)
{
    // With breath, voicing starts at 0.03 s and is full at 0.05 s, just as the aspiration reaches
    // zero. Without breath it starts at once.
    const double onset = s.breath > 0.0 ? kBreathLength * 0.6 : 0.0;
    return static_cast<float>(std::clamp((t - onset) / 0.02, 0.0, 1.0) * releaseLevel(t, s));
}

// The "h" at the start, and a little breathiness all through.
float breathLevel(double t, const Syllable& s)
{
    // A breath of 0.3 has fallen to 0.15 at 25 ms and to nothing at 50 ms; the 0.04 floor remains.
    const double aspiration = t < kBreathLength ? s.breath * (1.0 - t / kBreathLength) : 0.0;
    return static_cast<float>((aspiration + 0.04) * releaseLevel(t, s));
}

Buffer speakSyllable(const Syllable& s, const VoiceColour& colour, Noise& noise)
{
    // The formant filters keep ringing briefly after the voice stops.
    Buffer out(samplesFor(s.length + kRingOut));
    Oscillator glottis(Wave::Saw);
    FormantBank formants(blend(s.from, s.to, 0.0, colour.formantScale));
    float wobble = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        // Held at 1 after the syllable's length, so the vowel stays on its final shape through the
        // ring-out.
        const double x = std::min(t / s.length, 1.0);
        // Heavy smoothing turns the noise into a slow drift but also makes it tiny, which the
        // factor 40 below makes up for.
        wobble += 0.002f * (noise.next() - wobble);
        const double pitch = glide(s.pitchFrom, s.pitchTo, t, s.length) * (1.0 + colour.jitter * 40.0 * wobble);
        const float source = glottis.next(pitch) * voicedLevel(t, s) + noise.next() * breathLevel(t, s);
        // Swings between 1 and 1 - growlDepth, so it only ever lowers a level: depth 0.6 gives 0.4
        // to 1, and depth 0 leaves the sound alone.
        const double growl = 1.0 - colour.growlDepth * (0.5 + 0.5 * std::sin(2.0 * kPi * colour.growlHz * t));
        out[i] = formants.process(source, blend(s.from, s.to, x, colour.formantScale)) * static_cast<float>(growl);
    }
    return out;
}

} // namespace

Buffer speak(const std::vector<Syllable>& syllables, const VoiceColour& colour, std::uint32_t seed)
{
    Noise noise(seed);
    Buffer out;
    for (const Syllable& s : syllables)
        mixInto(out, speakSyllable(s, colour, noise), s.start);
    return out;
}

} // namespace synth
