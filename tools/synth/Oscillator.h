#pragma once

namespace synth {

enum class Wave { Sine, Triangle, Square, Saw };

// A phase-accumulating oscillator; the frequency may change every sample (glides,
// vibrato, FM). Square and saw are band-limited with PolyBLEP so high notes stay clean.
class Oscillator {
public:
    explicit Oscillator(Wave wave, double startPhase = 0.0);

    // The next sample at `frequency` Hz.
    float next(double frequency);

private:
    Wave wave_;
    double phase_;
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double midiToHz(double note);

} // namespace synth
