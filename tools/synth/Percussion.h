#pragma once

#include "tools/synth/Buffer.h"
#include "tools/synth/Filter.h"

#include <cstdint>

namespace synth {

// A burst of noise through a fixed filter, shaped by a strike envelope.
struct NoiseHit {
    FilterKind kind = FilterKind::Bandpass;
    double frequency = 1000.0;
    double q = 1.0;
    double attack = 0.001;
    double decay = 0.05;
    double seconds = 0.2;
};
Buffer noiseHit(const NoiseHit& hit, std::uint32_t seed);

// Band-passed noise whose centre glides from `fromHz` to `toHz` (whooshes, zips),
// shaped by a rise over `attack` and a fall over the rest.
Buffer noiseSweep(double fromHz, double toHz, double q, double seconds, double attack, std::uint32_t seed);

// A low body hit: a sine falling from `fromHz` to `toHz`.
Buffer thud(double fromHz, double toHz, double decay);

// Scattered tiny clicks, thinning out over `seconds` (gravel, crackle, debris), in the
// two octaves above `brightHz`.
Buffer crackle(double seconds, double clicksPerSecond, double brightHz, std::uint32_t seed);

// The drum kit of the music.
Buffer kick(float velocity);
Buffer snare(float velocity, std::uint32_t seed);
Buffer hat(float velocity, bool open, std::uint32_t seed);

} // namespace synth
