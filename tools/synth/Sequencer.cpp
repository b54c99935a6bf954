/*
 * Turns a song's note lists into one looping buffer. Beats become seconds through the tempo, the
 * track's instrument renders each note, and the result is added at its swung position.
 */
#include "tools/synth/Sequencer.h"

#include "tools/synth/Oscillator.h"

#include <cmath>

namespace synth {

namespace {

double swungBeat(double beat, double swing)
{
    // Counted in eighths, an off-beat is an odd whole number: beat 1.5 gives 3, so swing 1/3 moves
    // it to about 1.667. A sixteenth at 0.25 gives 0.5 and stays put.
    const double eighths = beat * 2.0;
    const bool offBeat = std::fabs(eighths - std::round(eighths)) < 1e-9 && std::lround(eighths) % 2 != 0;
    return offBeat ? beat + swing * 0.5 : beat;
}

} // namespace

double secondsPerBeat(const Song& song)
{
    return 60.0 / song.bpm;
}

Buffer renderLoop(const Song& song)
{
    const double beatSeconds = secondsPerBeat(song);
    Buffer out = silence(song.beats * beatSeconds);
    for (const Track& track : song.tracks) {
        for (const NoteEvent& event : track.notes) {
            const double frequency = event.midi > 0 ? midiToHz(event.midi) : 0.0;
            const Buffer rendered = track.instrument(frequency, event.beats * beatSeconds, event.velocity);
            mixWrapped(out, rendered, swungBeat(event.beat, song.swing) * beatSeconds, track.gain);
        }
    }
    return out;
}

std::vector<NoteEvent> repeated(const std::vector<NoteEvent>& notes, int times, double everyBeats)
{
    std::vector<NoteEvent> out;
    for (int copy = 0; copy < times; ++copy) {
        for (NoteEvent event : notes) {
            // Works on the loop's own copy of the event, so the source notes keep their beats.
            event.beat += copy * everyBeats;
            out.push_back(event);
        }
    }
    return out;
}

} // namespace synth
