#pragma once

#include "tools/synth/Buffer.h"
#include "tools/synth/Score.h"

#include <functional>
#include <vector>

namespace synth {

// Renders one note: its frequency (0 for drums), how long it is held and how hard.
using Instrument = std::function<Buffer(double frequency, double seconds, float velocity)>;

struct Track {
    Instrument instrument;
    std::vector<NoteEvent> notes;
    float gain = 1.0f;
};

struct Song {
    double bpm = 120.0;
    double beats = 64.0;
    // Delay of every off-beat eighth, as a fraction of an eighth: 0 straight, 1/3 a
    // triplet shuffle.
    double swing = 0.0;
    std::vector<Track> tracks;
};

double secondsPerBeat(const Song& song);

// Plays every track into one buffer of exactly song.beats beats. Notes that ring past
// the end wrap round to the start, so the clip loops without a seam.
Buffer renderLoop(const Song& song);

// The same notes again `times` times, each copy `everyBeats` later.
std::vector<NoteEvent> repeated(const std::vector<NoteEvent>& notes, int times, double everyBeats);

} // namespace synth
