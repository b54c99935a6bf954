#pragma once

namespace synth {

// Attack, decay and release in seconds, sustain as a level; the note is held for
// `gate` seconds and then released from wherever the envelope stands.
struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.1;

    float at(double t, double gate) const;
    // Gate plus release: how long a note held for `gate` seconds sounds.
    double length(double gate) const;
};

// A percussive envelope: a linear rise over `attack`, then an exponential fall with
// time constant `decay` (the level drops to 37 % every `decay` seconds).
float strike(double t, double attack, double decay);

// Exponential glide from `from` to `to` over `duration` seconds, then holding `to`.
// Used for pitch and filter sweeps, which the ear hears in ratios.
double glide(double from, double to, double t, double duration);

// Linear interpolation from `from` to `to` over `duration`, then holding `to`.
double ramp(double from, double to, double t, double duration);

} // namespace synth
