#pragma once

#include "tools/synth/Buffer.h"

#include <cstdint>
#include <vector>

namespace synth {

// The first three formant frequencies (Hz) of a vowel, for an adult male voice.
struct Vowel {
    double f1, f2, f3;
};

namespace vowel {
inline constexpr Vowel A{730, 1090, 2440};  // "ah"
inline constexpr Vowel E{530, 1840, 2480};  // "eh"
inline constexpr Vowel I{300, 2250, 3000};  // "ee"
inline constexpr Vowel O{570, 840, 2410};   // "oh"
inline constexpr Vowel U{320, 800, 2240};   // "oo"
inline constexpr Vowel M{250, 1000, 2200};  // a hummed "mm": lips closed, mostly the low formant
} // namespace vowel

// One voiced syllable: an optional "h" of breath, then a vowel whose pitch and
// formants glide from the first to the second setting.
struct Syllable {
    double start;
    double length;
    double pitchFrom, pitchTo;
    Vowel from, to;
    double breath = 0.3;
};

// What makes one character's voice differ from another's.
struct VoiceColour {
    double formantScale = 1.0;  // above 1: a smaller, higher-sounding throat
    double jitter = 0.01;       // random pitch wobble, an old or rough voice has more
    double growlHz = 0.0;       // amplitude flutter of a growl or a croak
    double growlDepth = 0.0;
};

// Sings the syllables through a three-formant filter: enough for laughs, cries and
// grumbles without any recorded voice.
Buffer speak(const std::vector<Syllable>& syllables, const VoiceColour& colour, std::uint32_t seed);

} // namespace synth
