#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace synth {

// A note of a score: where it starts and how long it lasts, in beats.
struct NoteEvent {
    double beat;
    double beats;
    int midi;
    float velocity;
};

// MIDI number of a note name such as "C4", "F#3" or "Bb2" (C4 = 60); nothing when
// the text is not a note name.
std::optional<int> parseNoteName(std::string_view name);

// A triad named like "G", "Em" or "F#m".
struct Chord {
    int root;  // pitch class, 0 = C
    bool minor;

    // MIDI numbers of root, third and fifth, the root in the given octave.
    std::array<int, 3> tones(int octave) const;
};

// The score parsers throw std::invalid_argument on a bad token, since a typo in a
// tune should stop the build rather than play a wrong note.

// "G C D Em": one chord per bar.
std::vector<Chord> parseChords(std::string_view text);

// A melody, one whitespace-separated token per step of `stepBeats`: a note name starts
// a note, "-" holds the one before (or the rest), "." rests; "|" marks bars and is skipped.
std::vector<NoteEvent> parseMelody(std::string_view text, double stepBeats, double startBeat = 0.0);

// A drum line, one character per step: 'X' accent, 'x' hit, 'o' ghost, '.' nothing;
// blanks and "|" are skipped. Hits carry no pitch.
std::vector<NoteEvent> parseHits(std::string_view pattern, double stepBeats, double startBeat = 0.0);

} // namespace synth
