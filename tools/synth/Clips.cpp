#include "tools/synth/Clips.h"

#include "tools/synth/Filter.h"
#include "tools/synth/Music.h"
#include "tools/synth/Noise.h"
#include "tools/synth/Oscillator.h"
#include "tools/synth/Percussion.h"
#include "tools/synth/Tones.h"
#include "tools/synth/Voice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace synth {

namespace {

void tremolo(Buffer& buffer, double rate, double depth)
{
    for (std::size_t i = 0; i < buffer.size(); ++i)
        buffer[i] *= static_cast<float>(1.0 - depth * (0.5 + 0.5 * std::sin(2.0 * kPi * rate * timeOf(i))));
}

struct TimedNote {
    double at;
    int midi;
    double gate;
    float gain;
};

Buffer playBrass(std::initializer_list<TimedNote> notes)
{
    Buffer out;
    for (const TimedNote& n : notes)
        mixInto(out, brass(midiToHz(n.midi), n.gate), n.at, n.gain);
    return out;
}

Buffer crash(std::uint32_t seed)
{
    return noiseHit({FilterKind::Highpass, 4500.0, 0.7, 0.001, 0.3, 1.8}, seed);
}

// The hum of the magnet devil: a low buzz that wavers in pitch and pulses.
Buffer magneticHum(double seconds)
{
    Buffer out(samplesFor(seconds));
    Oscillator buzz(Wave::Saw), body(Wave::Sine);
    Biquad filter(FilterKind::Lowpass, 900.0, 1.5);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double f = 100.0 * (1.0 + 0.03 * std::sin(2.0 * kPi * 0.8 * t));
        const double pulse = 0.65 + 0.35 * std::sin(2.0 * kPi * 6.0 * t);
        const double swell = std::min({t / 0.2, 1.0, (seconds - t) / 0.4});
        out[i] = filter.process(0.6f * buzz.next(f) + 0.5f * body.next(2.0 * f)) * static_cast<float>(pulse * swell);
    }
    return out;
}

// A cartoon critter's squeal: up fast, then sliding down with a fast vibrato.
Buffer squeal(double seconds)
{
    Buffer out(samplesFor(seconds));
    Oscillator osc(Wave::Saw);
    Biquad nasal(FilterKind::Bandpass, 2200.0, 1.5);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double contour = t < 0.12 ? glide(700.0, 1300.0, t, 0.12) : glide(1300.0, 480.0, t - 0.12, seconds - 0.12);
        const double f = contour * (1.0 + 0.035 * std::sin(2.0 * kPi * 14.0 * t));
        const double level = std::min({t / 0.02, 1.0, (seconds - t) / 0.15});
        const float raw = osc.next(f);
        out[i] = (nasal.process(raw) + 0.15f * raw) * static_cast<float>(level);
    }
    return out;
}

// One footfall on gravel: a soft heel thump and a crunch.
Buffer footfall(std::uint32_t seed, float gain)
{
    Buffer out = thud(95.0, 60.0, 0.03);
    mixInto(out, noiseHit({FilterKind::Lowpass, 600.0, 0.8, 0.0005, 0.025, 0.12}, seed), 0.0, 0.8f);
    mixInto(out, crackle(0.09, 500.0, 2500.0, seed + 1), 0.005, 0.5f);
    return scaled(out, gain);
}

// One bite of the fat devil: crunching teeth, a clink of gold and a satisfied "om".
Buffer chomp(std::uint32_t seed)
{
    Buffer out = crackle(0.1, 900.0, 1200.0, seed);
    mixInto(out, thud(180.0, 120.0, 0.025), 0.0, 0.7f);
    mixInto(out, bell(2600.0, 0.12, 1.41, 2.0, 0.03), 0.01, 0.25f);
    mixInto(out, speak({{0.0, 0.13, 150.0, 125.0, vowel::O, vowel::M, 0.0}}, {1.1, 0.02}, seed + 1), 0.02, 2.0f);
    return out;
}

Buffer click()
{
    Buffer out = sweep(Wave::Sine, 2200.0, 900.0, 0.06, 0.0005, 0.012);
    mixInto(out, noiseHit({FilterKind::Highpass, 4000.0, 0.7, 0.0003, 0.003, 0.02}, 1), 0.0, 0.5f);
    return out;
}

Buffer catchObject()
{
    Buffer out = thud(220.0, 90.0, 0.05);
    mixInto(out, noiseHit({FilterKind::Lowpass, 1200.0, 1.0, 0.001, 0.03, 0.15}, 2), 0.0, 0.6f);
    mixInto(out, bell(1320.0, 0.6, 3.5, 2.0, 0.18), 0.015, 0.5f);
    mixInto(out, bell(1980.0, 0.5, 3.5, 1.5, 0.12), 0.015, 0.25f);
    return out;
}

// The game restarts this clip every frame while reeling, so a ratchet tooth sits at
// its very start.
Buffer reel()
{
    constexpr double kSeconds = 0.4;
    constexpr double kTeethPerSecond = 28.0;
    Buffer out = silence(kSeconds);
    for (int tooth = 0; tooth / kTeethPerSecond < kSeconds - 0.02; ++tooth) {
        const double at = tooth / kTeethPerSecond;
        mixInto(out, noiseHit({FilterKind::Bandpass, 3200.0, 2.0, 0.0003, 0.004, 0.025}, 10 + tooth), at, 0.8f);
        mixInto(out, bell(2100.0, 0.03, 1.41, 1.0, 0.006), at, 0.4f);
    }
    Buffer hum = note(Wave::Saw, 95.0, kSeconds - 0.04, {0.01, 0.05, 0.8, 0.04});
    applyFilter(hum, FilterKind::Lowpass, 400.0);
    mixInto(out, hum, 0.0, 0.25f);
    return out;
}

Buffer ropeOut()
{
    Buffer out = noiseSweep(500.0, 3500.0, 1.5, 0.5, 0.08, 20);
    tremolo(out, 45.0, 0.35);
    mixInto(out, sweep(Wave::Sine, 700.0, 1400.0, 0.45, 0.05, 0.2), 0.0, 0.08f);
    return out;
}

Buffer moneyCredited()
{
    Buffer out = bell(988.0, 0.25, 2.0, 1.2, 0.08);
    mixInto(out, bell(1319.0, 0.6, 2.0, 1.2, 0.2), 0.07);
    mixInto(out, bell(2637.0, 0.4, 3.01, 0.8, 0.08), 0.07, 0.2f);
    return out;
}

// Played once a second in the last ten seconds: a tick and a short warning beep.
Buffer clockTick()
{
    Buffer out = noiseHit({FilterKind::Bandpass, 2500.0, 4.0, 0.0005, 0.008, 0.05}, 3);
    mixInto(out, bell(1800.0, 0.08, 1.0, 0.5, 0.015), 0.0, 0.6f);
    mixInto(out, note(Wave::Triangle, 1046.5, 0.12, {0.003, 0.02, 0.8, 0.03}), 0.06, 0.5f);
    return out;
}

Buffer explosion()
{
    Buffer out = noiseHit({FilterKind::Lowpass, 6000.0, 0.7, 0.0005, 0.02, 0.1}, 30);
    mixInto(out, thud(110.0, 32.0, 0.35), 0.0, 1.0f);
    mixInto(out, noiseHit({FilterKind::Lowpass, 300.0, 0.9, 0.01, 0.5, 1.8}, 31), 0.0, 1.6f);
    mixInto(out, crackle(1.2, 60.0, 1500.0, 32), 0.05, 0.3f);
    saturate(out, 2.0f);
    return out;
}

// "Ha ha ha ha haaa", falling, in a rough old voice.
Buffer minerLaugh()
{
    std::vector<Syllable> laugh;
    for (int k = 0; k < 4; ++k)
        laugh.push_back({0.17 * k, 0.13, 175.0 - 10.0 * k, 150.0 - 10.0 * k, vowel::A, vowel::O, 0.5});
    laugh.push_back({0.68, 0.35, 140.0, 105.0, vowel::A, vowel::O, 0.5});
    return speak(laugh, {1.0, 0.03, 25.0, 0.2}, 50);
}

// A rising then breaking "raaargh", growled and shouted.
Buffer wizardCry()
{
    Buffer out = speak({{0.0, 0.35, 170.0, 260.0, vowel::O, vowel::A, 0.5}, {0.3, 0.7, 260.0, 140.0, vowel::A, vowel::O, 0.0}},
                       {0.9, 0.04, 35.0, 0.5}, 60);
    saturate(out, 2.5f);
    return out;
}

// A high "he-he-he" cackle over the buzz of the devil's magnet.
Buffer magnetDevilLaugh()
{
    Buffer out = magneticHum(2.6);
    std::vector<Syllable> cackle;
    for (int k = 0; k < 8; ++k) {
        const double pitch = 320.0 + 20.0 * std::sin(k * 0.9);
        cackle.push_back({0.2 + 0.14 * k, 0.1, pitch, pitch * 0.9, vowel::E, vowel::I, 0.45});
    }
    cackle.push_back({1.35, 0.5, 340.0, 230.0, vowel::E, vowel::A, 0.5});
    mixInto(out, speak(cackle, {1.2, 0.02, 0.0, 0.0}, 70), 0.0, 3.0f);
    return out;
}

Buffer hookHitsStone()
{
    Buffer out = thud(140.0, 55.0, 0.06);
    mixInto(out, noiseHit({FilterKind::Lowpass, 900.0, 1.0, 0.001, 0.03, 0.2}, 40), 0.0, 0.8f);
    mixInto(out, noiseHit({FilterKind::Bandpass, 2500.0, 1.5, 0.0005, 0.006, 0.05}, 41), 0.0, 0.3f);
    mixInto(out, crackle(0.15, 200.0, 2000.0, 42), 0.01, 0.15f);
    return out;
}

// Restarted every frame while the miner walks: a step sits at the very start.
Buffer footsteps()
{
    Buffer out = footfall(80, 1.0f);
    mixInto(out, footfall(90, 0.8f), 0.32);
    return out;
}

// "Hmm... mmph": a low, displeased mutter.
Buffer minerGrumble()
{
    return speak({{0.0, 0.3, 120.0, 105.0, vowel::M, vowel::M, 0.1}, {0.32, 0.45, 115.0, 90.0, vowel::O, vowel::U, 0.3}},
                 {1.0, 0.03, 28.0, 0.35}, 100);
}

// Restarted every frame while the devil eats: a bite sits at the very start.
Buffer devilMunch()
{
    Buffer out;
    for (int bite = 0; bite < 3; ++bite)
        mixInto(out, chomp(110 + 10 * bite), 0.2 * bite, 1.0f - 0.15f * bite);
    return out;
}

Buffer win()
{
    Buffer out = playBrass({{0.0, 72, 0.1, 1.0f}, {0.12, 76, 0.1, 1.0f}, {0.24, 79, 0.1, 1.0f}, {0.36, 84, 0.18, 1.0f},
                            {0.6, 79, 0.1, 0.9f}, {0.74, 84, 0.9, 1.0f}, {0.74, 76, 0.9, 0.5f}, {0.74, 79, 0.9, 0.5f}});
    mixInto(out, snare(0.8f, 120), 0.74, 0.6f);
    mixInto(out, crash(121), 0.74, 0.25f);
    for (int k = 0; k < 6; ++k)
        mixInto(out, bell(midiToHz(96 + (k % 3) * 4 + (k / 3) * 12), 0.5, 2.0, 1.0, 0.12), 0.8 + 0.07 * k, 0.15f);
    return out;
}

// "Wah, wah, wah, waaah": a muted trombone sliding down to a wobbling last note.
Buffer lose()
{
    Buffer out;
    const double pitches[4] = {392.0, 370.0, 349.2, 329.6};
    for (int k = 0; k < 3; ++k)
        mixInto(out, wahBrass(pitches[k], 0.3, 0.0), 0.38 * k);
    mixInto(out, wahBrass(pitches[3], 1.1, 0.03), 1.14);
    return out;
}

// A glassy run up two octaves of a pentatonic scale over a soft shimmer.
Buffer fairyAppears()
{
    static constexpr int kScale[5] = {0, 2, 4, 7, 9};
    Buffer out = noiseHit({FilterKind::Highpass, 6000.0, 0.7, 0.5, 0.4, 1.5}, 130);
    tremolo(out, 9.0, 0.6);
    out = scaled(out, 0.2f);
    for (int k = 0; k <= 10; ++k) {
        const int midi = 84 + 12 * (k / 5) + kScale[k % 5];
        mixInto(out, bell(midiToHz(midi), 0.6, 3.5, 1.5, 0.25), 0.07 * k, 0.5f);
    }
    for (int midi : {72, 76, 79})
        mixInto(out, note(Wave::Triangle, midiToHz(midi), 0.8, {0.3, 0.2, 0.6, 0.4}), 0.0, 0.15f);
    return out;
}

// A falling laser zap that leaves a trail of icy sparkles.
Buffer angelShoots()
{
    Buffer out = sweep(Wave::Square, 2400.0, 250.0, 0.3, 0.001, 0.12);
    mixInto(out, sweep(Wave::Saw, 3000.0, 400.0, 0.3, 0.001, 0.1), 0.0, 0.5f);
    applyFilter(out, FilterKind::Lowpass, 7000.0);
    Noise scatter(140);
    for (int k = 0; k < 10; ++k) {
        const double frequency = 3000.0 + 3000.0 * scatter.unit();
        mixInto(out, bell(frequency, 0.2, 2.7, 1.0, 0.05), 0.12 + 0.07 * k, 0.2f * (1.0f - 0.08f * k));
    }
    return out;
}

// A pop as the shot lands, then the thief's squeal.
Buffer thiefHit()
{
    Buffer out = noiseHit({FilterKind::Bandpass, 1200.0, 0.8, 0.0005, 0.015, 0.08}, 150);
    mixInto(out, thud(400.0, 120.0, 0.02), 0.0, 0.8f);
    mixInto(out, squeal(0.65), 0.05, 0.8f);
    return out;
}

// A crack, then ceramic shards tinkling down, thinning out.
Buffer jarBreaks()
{
    Buffer out = noiseHit({FilterKind::Bandpass, 3000.0, 0.8, 0.0005, 0.02, 0.1}, 160);
    mixInto(out, thud(300.0, 150.0, 0.03), 0.0, 0.7f);
    Noise scatter(161);
    for (int shard = 0; shard < 25; ++shard) {
        const double at = 0.6 * std::pow(scatter.unit(), 2.0);
        const double frequency = 2000.0 + 5000.0 * scatter.unit();
        const double decay = 0.03 + 0.05 * scatter.unit();
        mixInto(out, bell(frequency, decay * 5.0, 2.7, 1.0, decay), at, static_cast<float>(0.2 + 0.4 * scatter.unit()));
    }
    mixInto(out, crackle(0.5, 300.0, 3000.0, 162), 0.0, 0.3f);
    return out;
}

// "Ta-ta-ta-taaa!" with a snare roll and a crash on the last note.
Buffer target()
{
    Buffer out = playBrass({{0.0, 67, 0.1, 1.0f}, {0.15, 67, 0.1, 1.0f}, {0.3, 67, 0.1, 1.0f}, {0.45, 72, 1.2, 1.0f},
                            {0.45, 64, 1.2, 0.45f}, {0.45, 67, 1.2, 0.45f}});
    for (int k = 0; k < 9; ++k)
        mixInto(out, snare(0.3f + 0.06f * k, 170 + k), 0.05 * k, 0.4f);
    mixInto(out, crash(180), 0.45, 0.2f);
    mixInto(out, thud(98.0, 90.0, 0.3), 0.45, 0.5f);
    return out;
}

Buffer render(ClipId id)
{
    switch (id) {
    case ClipId::MenuMusic: return menuMusic();
    case ClipId::LevelMusic: return levelMusic();
    case ClipId::Click: return click();
    case ClipId::CatchObject: return catchObject();
    case ClipId::Reel: return reel();
    case ClipId::RopeOut: return ropeOut();
    case ClipId::MoneyCredited: return moneyCredited();
    case ClipId::ClockTick: return clockTick();
    case ClipId::Explosion: return explosion();
    case ClipId::MinerLaugh: return minerLaugh();
    case ClipId::WizardCry: return wizardCry();
    case ClipId::MagnetDevilLaugh: return magnetDevilLaugh();
    case ClipId::HookHitsStone: return hookHitsStone();
    case ClipId::Footsteps: return footsteps();
    case ClipId::MinerGrumble: return minerGrumble();
    case ClipId::DevilMunch: return devilMunch();
    case ClipId::Win: return win();
    case ClipId::Lose: return lose();
    case ClipId::FairyAppears: return fairyAppears();
    case ClipId::AngelShoots: return angelShoots();
    case ClipId::ThiefHit: return thiefHit();
    case ClipId::JarBreaks: return jarBreaks();
    case ClipId::Target: return target();
    }
    return {};
}

} // namespace

Buffer renderClip(const ClipInfo& info)
{
    Buffer clip = render(info.id);
    applyFilter(clip, FilterKind::Highpass, 20.0);  // no DC offset, whatever saturation did
    if (info.kind == ClipKind::Music) {
        // Plucks and drums peak far above the mix; hold them down so the tune is not quiet.
        normalise(clip, 0.0);
        limit(clip, 0.5f, 0.08);
    } else {
        // Music loops seamlessly as rendered; an effect must not click in or out.
        fadeEdges(clip, 0.0005, 0.01);
    }
    normalise(clip, kClipPeakDb);
    return clip;
}

} // namespace synth
