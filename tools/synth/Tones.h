#pragma once

#include "tools/synth/Buffer.h"
#include "tools/synth/Envelope.h"
#include "tools/synth/Oscillator.h"

#include <cstdint>

namespace synth {

// A note of fixed pitch held for `gate` seconds, shaped by `env`.
Buffer note(Wave wave, double frequency, double gate, const Adsr& env);

// A struck tone whose pitch glides from `fromHz` to `toHz` over its whole length.
Buffer sweep(Wave wave, double fromHz, double toHz, double seconds, double attack, double decay);

// A plucked string (Karplus-Strong). `damping` close to 1 rings longer; `brightness`
// in (0, 1] sets how much treble the pick leaves in the string.
Buffer pluck(double frequency, double seconds, double damping, double brightness, std::uint32_t seed);

// A two-operator FM bell: metallic when `ratio` is not a whole number.
Buffer bell(double frequency, double seconds, double ratio, double index, double decay);

// A brass-like note: a saw whose filter opens at the attack, with a late vibrato.
Buffer brass(double frequency, double gate);

// A muted trombone "wah": the filter opens and closes once over the note, and the
// vibrato widens to `vibratoDepth` (a fraction of the pitch) as the note is held.
Buffer wahBrass(double frequency, double gate, double vibratoDepth);

// A square-wave lead with a little vibrato, for the chiptune level music.
Buffer chipLead(double frequency, double gate);

// A round low bass: a filtered saw with a plucked envelope.
Buffer bass(double frequency, double gate);

} // namespace synth
