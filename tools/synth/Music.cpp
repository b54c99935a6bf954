/*
 * Turns chord charts, tune strings and drum patterns into two looping clips. The chords are parsed
 * first, because their count sets the number of bars and so the length of the song and of the
 * bass, strum, arpeggio and drum lines built from it. Those lines are written for the whole song;
 * the sections are then shaped by cutting lines with within and putting the pieces together with
 * joined. A track pairs a line with an instrument, a function from frequency, length and velocity
 * to samples, and renderLoop makes the buffer from the finished song. Bar numbers count from zero
 * throughout.
 */
#include "tools/synth/Music.h"

#include "tools/synth/Percussion.h"
#include "tools/synth/Sequencer.h"
#include "tools/synth/Tones.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace synth {

namespace {

// Only barStart uses this. The generators and drum patterns below spell out their beats for a
// four-beat bar, so changing it alone would leave gaps or overlaps.
constexpr double kBeatsPerBar = 4.0;

// Every instrument keeps its own seed counter, so notes differ a little but every run
// renders the same clip.
Instrument pluckedString(double damping, double brightness, double ring, std::uint32_t seed)
{
    // The seed is captured by value and mutable lets that copy advance: an instrument started at
    // 11 plucks with seeds 11, 12, 13 and so on.
    return [=](double frequency, double seconds, float velocity) mutable {
        // The ring is added to the written length, so the string is rendered past the end of its
        // note.
        return scaled(pluck(frequency, seconds + ring, damping, brightness, seed++), velocity);
    };
}

// Holds no seed or other state between notes, unlike the strings. Both pieces use it for their
// boomBass line.
Instrument uprightBass()
{
    return [](double frequency, double seconds, float velocity) {
        return scaled(note(Wave::Triangle, frequency, seconds, {0.004, 0.3, 0.25, 0.08}), velocity);
    };
}

Instrument synthBass()
{
    return [](double frequency, double seconds, float velocity) { return scaled(bass(frequency, seconds), velocity); };
}

Instrument squareLead()
{
    return [](double frequency, double seconds, float velocity) { return scaled(chipLead(frequency, seconds), velocity); };
}

Instrument softArp()
{
    // Asks for only 60% of the written length, which keeps fast arpeggio notes apart: a sixteenth
    // at 150 beats a minute is 0.1 s and becomes 0.06 s.
    return [](double frequency, double seconds, float velocity) {
        return scaled(note(Wave::Triangle, frequency, seconds * 0.6, {0.002, 0.05, 0.3, 0.05}), velocity);
    };
}

// A soft bell doubling a tune.
Instrument bellLead()
{
    // The frequency passes through unchanged, so the bell doubles at the tune's own pitch; the
    // extra 0.3 s lets it ring past the written note.
    return [](double frequency, double seconds, float velocity) {
        return scaled(bell(frequency, seconds + 0.3, 2.0, 1.2, 0.4), velocity);
    };
}

// Ignores pitch and length, as the drums here do: hits from parseHits carry a placeholder note
// number, and a drum sets its own duration.
Instrument kickDrum()
{
    return [](double, double, float velocity) { return kick(velocity); };
}

// Takes a new seed for each hit. With a constant seed, two hits of equal velocity would be the
// same samples.
Instrument snareDrum(std::uint32_t seed)
{
    return [=](double, double, float velocity) mutable { return snare(velocity, seed++); };
}

// Open or closed is fixed per instrument, so a piece that wants both needs two tracks, each with
// its own seed counter.
Instrument hiHat(bool open, std::uint32_t seed)
{
    return [=](double, double, float velocity) mutable { return hat(velocity, open, seed++); };
}

// The beat on which a zero-based bar begins: bar 3 starts on beat 12. Given the number of bars, it
// yields the song's length in beats.
double barStart(std::size_t bar)
{
    return static_cast<double>(bar) * kBeatsPerBar;
}

// Country "boom": the root on beat one, the fifth below on beat three.
std::vector<NoteEvent> boomBass(const std::vector<Chord>& chords)
{
    std::vector<NoteEvent> notes;
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        // For a G chord the root is 43 (G2), and five semitones lower is 38 (D2), the chord's
        // fifth in the octave below.
        const int root = chords[bar].tones(2)[0];
        notes.push_back({barStart(bar), 0.9, root, 1.0f});
        notes.push_back({barStart(bar) + 2.0, 0.9, root - 5, 0.85f});
    }
    return notes;
}

// Country "chick": a quick down-strum of the chord on beats two and four.
std::vector<NoteEvent> chickStrums(const std::vector<Chord>& chords)
{
    std::vector<NoteEvent> notes;
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        // Beats count from zero within the bar, so 1.0 and 3.0 are the second and fourth.
        for (double beat : {1.0, 3.0}) {
            const auto tones = chords[bar].tones(3);
            // Each string starts 0.03 beats after the one before, lowest first, which makes a
            // strum rather than a block chord. At 120 beats a minute that is 15 ms.
            for (std::size_t k = 0; k < tones.size(); ++k)
                notes.push_back({barStart(bar) + beat + 0.03 * static_cast<double>(k), 0.35, tones[k], 0.8f});
        }
    }
    return notes;
}

// Eighth notes on the root, jumping an octave on the "and" of two and four.
std::vector<NoteEvent> drivingBass(const std::vector<Chord>& chords)
{
    // Indexed by eighth note: steps 3 and 7 fall 1.5 and 3.5 beats into the bar.
    static constexpr int kOctaveJump[8] = {0, 0, 0, 12, 0, 0, 0, 12};
    std::vector<NoteEvent> notes;
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const int root = chords[bar].tones(2)[0];
        // Notes last 0.4 of a 0.5 beat step, leaving a short gap that keeps repeated roots
        // distinct. Off-beats are softer.
        for (int step = 0; step < 8; ++step)
            notes.push_back({barStart(bar) + 0.5 * step, 0.4, root + kOctaveJump[step], step % 2 == 0 ? 1.0f : 0.8f});
    }
    return notes;
}

// Sixteenth notes up and down the chord.
std::vector<NoteEvent> arpeggio(const std::vector<Chord>& chords)
{
    // Indexes into the ladder below. The shape covers two beats and so is played twice a bar.
    static constexpr int kShape[8] = {0, 1, 2, 3, 2, 1, 0, 1};
    std::vector<NoteEvent> notes;
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const auto tones = chords[bar].tones(4);
        // The triad plus its root an octave up. A G chord gives 67, 71, 74, 79, and the shape
        // plays 67 71 74 79 74 71 67 71.
        const int ladder[4] = {tones[0], tones[1], tones[2], tones[0] + 12};
        for (int step = 0; step < 16; ++step)
            notes.push_back({barStart(bar) + 0.25 * step, 0.25, ladder[kShape[step % 8]], step % 4 == 0 ? 1.0f : 0.7f});
    }
    return notes;
}

// A drum line played every bar, with `fill` replacing the bars listed in `fillBars`.
std::vector<NoteEvent> drumLine(std::string_view bar, std::size_t bars, std::string_view fill = {},
                                std::initializer_list<std::size_t> fillBars = {})
{
    std::vector<NoteEvent> hits;
    for (std::size_t at = 0; at < bars; ++at) {
        const bool isFill = std::find(fillBars.begin(), fillBars.end(), at) != fillBars.end();
        // Steps are a quarter of a beat, so a pattern needs 16 characters to fill its bar; a
        // longer one would spill into the next. A bar listed in fillBars with no fill given would
        // be silent.
        const auto one = parseHits(isFill ? fill : bar, 0.25, barStart(at));
        hits.insert(hits.end(), one.begin(), one.end());
    }
    return hits;
}

// The notes that start in bars [fromBar, toBar): one part of a line that runs the whole song.
std::vector<NoteEvent> within(const std::vector<NoteEvent>& notes, std::size_t fromBar, std::size_t toBar)
{
    std::vector<NoteEvent> kept;
    // Only the start decides: a note kept near the end retains its full length. Both bounds are
    // moved by the same tiny amount, so a start that rounding put just below a bar line counts as
    // on it, and neighbouring ranges neither share nor lose a note.
    for (const NoteEvent& n : notes)
        if (n.beat >= barStart(fromBar) - 1e-9 && n.beat < barStart(toBar) - 1e-9)
            kept.push_back(n);
    return kept;
}

// Appends the parts in the order given and does not sort by beat. Overlapping parts would double
// their notes.
std::vector<NoteEvent> joined(std::initializer_list<std::vector<NoteEvent>> parts)
{
    std::vector<NoteEvent> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Works on its own copy, so the line passed in stays as it was. Twelve semitones make an octave.
std::vector<NoteEvent> transposed(std::vector<NoteEvent> notes, int semitones)
{
    for (NoteEvent& n : notes)
        n.midi += semitones;
    return notes;
}

// The separator keeps the last token of one part from fusing with the first of the next: "G"
// followed by "C" would become "GC", which parseChords rejects. The parsers skip the bars and
// blanks, so the trailing one does no harm.
std::string joinedText(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (std::string_view part : parts) {
        text += part;
        text += " | ";
    }
    return text;
}

// The menu piece, 64 bars: A (the tune), B (a turn to C major), A again with the tune
// doubled an octave down, and C, a sparse breakdown whose last bar leads back into A.
constexpr std::string_view kMenuChords = "G C G D G C D G | C G C D Em C D G";
constexpr std::string_view kMenuBChords = "C G Am F C G F G | Am Em F C Dm G C D";

// Eight half-beat tokens a bar, sixteen bars, matching the sixteen chords of the section. The
// sections are parsed as one text, so a token too many or too few shifts every later note in the
// song by half a beat.
constexpr std::string_view kMenuTune =
    "D4 G4 B4 G4 D5 - B4 G4 | E5 - C5 E5 G5 - E5 C5 | D5 - B4 G4 B4 D5 B4 G4 | A4 - F#4 A4 D5 - . . |"
    "D4 G4 B4 G4 D5 - B4 G4 | E5 - G5 E5 C5 - E5 G5 | F#5 - E5 D5 C5 B4 A4 F#4 | G4 - B4 - G4 - . . |"
    "G5 - E5 G5 C5 - E5 - | D5 - B4 D5 G4 - B4 - | C5 E5 G5 E5 C5 E5 G5 E5 | F#5 - A5 - F#5 D5 A4 - |"
    "E5 - G5 - B4 - E5 - | C5 - E5 G5 E5 - C5 - | D5 E5 F#5 G5 A5 - F#5 D5 | G5 - D5 B4 G4 - . . |";

// Follows A directly, so its first token lands on bar 16, beat 64.
constexpr std::string_view kMenuBTune =
    "E5 - G5 - C6 - G5 E5 | D5 - B4 D5 G5 - D5 - | C5 - E5 - A5 - E5 C5 | F5 - A5 - C5 - . . |"
    "E5 G5 C6 G5 E5 G5 C6 G5 | B5 - G5 - D5 - B4 - | A4 C5 F5 A5 G5 F5 E5 D5 | D5 - - - B4 - . . |"
    "A4 - C5 E5 A5 - E5 C5 | B4 - E5 G5 B5 - G5 E5 | A5 - F5 - C5 - F5 A5 | G5 - E5 - C5 - . . |"
    "F5 - D5 F5 A5 - F5 D5 | B4 - D5 G5 B5 - G5 D5 | E5 D5 C5 D5 E5 - G5 E5 | F#5 - A5 - D5 - C5 A4 |";

constexpr std::string_view kMenuCTune =
    "G4 - - - B4 - - - | C5 - - - E5 - - - | D5 - - - B4 - - - | A4 - - - F#4 - - - |"
    "G4 - - - D5 - - - | E5 - - - C5 - - - | D5 - - - F#5 - - - | G5 - - - . . . . |"
    "E5 - - - G5 - - - | D5 - - - B4 - - - | C5 - - - E5 - - - | F#5 - - - A5 - - - |"
    "G5 - - - E5 - - - | C5 - - - G4 - - - | A4 - B4 - C5 - D5 - | G4 - - - . . . . |";

// The level piece, 80 bars: A (four bars of groove, then the tune), B (the same drive over
// B minor), A again with a bell on the tune, and C, a half-time breakdown that climbs back
// into A's groove.
constexpr std::string_view kLevelChords = "D Bm G A | D Bm G A D Bm G A | G A F#m Bm G A D A";
constexpr std::string_view kLevelBChords = "Bm G D A | Bm G D A Bm G D A | Em F#m G A Em F#m G A";
// Twenty bars like the other two charts, here grouped 8, 8 and 4. The closing A chords are the
// dominant of D, the chord on which the loop begins.
constexpr std::string_view kLevelCChords = "G A F#m Bm G A F#m Bm | Em F#m G A Em F#m G A | G G A A";

// The rests still advance the time, which places the first note in bar 3, two beats in, as a
// pickup to the tune in bar 4.
constexpr std::string_view kLevelTune =
    ". . . . . . . . | . . . . . . . . | . . . . . . . . | . . . . A4 - C#5 E5 |"
    "A4 - D5 - F#5 - E5 D5 | F#5 - - D5 B4 - D5 - | G5 - F#5 - E5 - D5 E5 | C#5 - E5 - A5 - . . |"
    "A4 - D5 - F#5 - A5 - | B5 - A5 F#5 D5 - F#5 - | G5 F#5 E5 D5 E5 - G5 - | A5 - - - E5 - C#5 - |"
    "B4 - D5 G5 - D5 B4 D5 | C#5 - E5 A5 - E5 C#5 E5 | F#5 - A5 - C#6 - A5 F#5 | B5 - - F#5 D5 - B4 - |"
    "G5 - B5 - A5 - G5 - | F#5 - E5 - C#5 - E5 - | D5 - F#5 A5 D6 - A5 F#5 | E5 - C#5 - A4 - . . |";

// Opens with two bars of rest, so the groove carries the change of key before the tune returns.
constexpr std::string_view kLevelBTune =
    ". . . . . . . . | . . . . . . . . | F#5 - - - D5 - - - | E5 - - - C#5 - A4 - |"
    "B4 - D5 - F#5 - D5 B4 | G4 - B4 - D5 - G5 - | F#5 - E5 - D5 - A4 - | C#5 - E5 - A5 - - - |"
    "B5 - A5 - F#5 - D5 - | G5 - F#5 - D5 - B4 - | A4 - D5 - F#5 - A5 - | G5 F#5 E5 - C#5 - A4 - |"
    "G4 - B4 - E5 - G5 - | F#5 - A5 - C#6 - A5 F#5 | G5 - B5 - D6 - B5 G5 | A5 - - - E5 - - - |"
    "E5 G5 B5 G5 E5 G5 B5 G5 | F#5 A5 C#6 A5 F#5 A5 C#6 A5 | G5 B5 D6 B5 G5 B5 D6 B5 | A5 - - - - - . . |";

constexpr std::string_view kLevelCTune =
    "B4 - - - D5 - - - | C#5 - - - E5 - - - | C#5 - - - A4 - - - | B4 - - - F#5 - - - |"
    "G5 - - - D5 - - - | E5 - - - A5 - - - | F#5 - - - C#5 - - - | D5 - - - B4 - - - |"
    "E5 - - - G5 - - - | F#5 - - - A5 - - - | G5 - - - B5 - - - | A5 - - - E5 - - - |"
    "B4 - - - E5 - - - | C#5 - - - F#5 - - - | D5 - - - G5 - - - | E5 - - - A5 - - - |"
    "D5 - E5 - F#5 - G5 - | B5 - - - - - - - | A5 - G5 - F#5 - E5 - | C#5 - - - A4 - . . |";

} // namespace

Buffer menuMusic()
{
    // Four sections of 16 bars: A from bar 0, B from 16, A from 32 and C from 48. The bar ranges
    // below rely on these borders and must move with them.
    const std::vector<Chord> chords = parseChords(joinedText({kMenuChords, kMenuBChords, kMenuChords, kMenuChords}));
    const std::size_t bars = chords.size();
    const std::vector<NoteEvent> tune =
        parseMelody(joinedText({kMenuTune, kMenuBTune, kMenuTune, kMenuCTune}), 0.5);
    // Fills close each eight-bar phrase. Bar 55 is not listed, since the snare is silent there
    // anyway.
    const auto snares = drumLine("....o.......o...", bars, "....o.......o.oo", {7, 15, 23, 31, 39, 47, 63});
    const auto hats = drumLine("o.x.o.x.o.x.o.x.", bars);
    Song song{120.0, barStart(bars), 0.3, {}};
    song.tracks.push_back({pluckedString(0.996, 0.9, 0.35, 11), tune, 0.55f});
    // Bars 32 to 47 are the second A, where the tune is doubled an octave down.
    song.tracks.push_back({pluckedString(0.994, 0.6, 0.2, 71), transposed(within(tune, 32, 48), -12), 0.3f});
    song.tracks.push_back({pluckedString(0.993, 0.45, 0.1, 101), chickStrums(chords), 0.3f});
    song.tracks.push_back({uprightBass(), boomBass(chords), 0.5f});
    // Two hits a bar until the breakdown at bar 48, then one.
    song.tracks.push_back({kickDrum(),
                           joined({within(drumLine("X.......x.......", bars), 0, 48),
                                   within(drumLine("X...............", bars), 48, 64)}),
                           0.45f});
    // Drops out for most of the breakdown and returns for its last two bars, the second of them a
    // fill, to lead into the repeat.
    song.tracks.push_back({snareDrum(201), joined({within(snares, 0, 48), within(snares, 62, 64)}), 0.25f});
    song.tracks.push_back({hiHat(false, 301), joined({within(hats, 0, 48), within(hats, 60, 64)}), 0.12f});
    return renderLoop(song);
}

Buffer levelMusic()
{
    // Four sections of 20 bars: A from bar 0, B from 20, A from 40 and C from 60. At 150 beats a
    // minute the 320 beats last 128 seconds.
    const std::vector<Chord> chords =
        parseChords(joinedText({kLevelChords, kLevelBChords, kLevelChords, kLevelCChords}));
    const std::size_t bars = chords.size();
    const std::vector<NoteEvent> tune =
        parseMelody(joinedText({kLevelTune, kLevelBTune, kLevelTune, kLevelCTune}), 0.5);
    const auto bass = drivingBass(chords);
    // The sections are phrased 4 + 8 + 8 bars, so the fills fall on the last bar of each phrase:
    // 3, 11 and 19, then the same 20 and 40 bars on.
    const auto snares = drumLine("....X.......X...", bars, "....X.......XxXX", {3, 11, 19, 23, 31, 39, 43, 51, 59});
    Song song{150.0, barStart(bars), 0.0, {}};
    song.tracks.push_back({squareLead(), tune, 0.3f});
    song.tracks.push_back({bellLead(), within(tune, 40, 60), 0.12f});
    song.tracks.push_back({softArp(), arpeggio(chords), 0.12f});
    // The synth bass rests in bars 60 to 67, exactly where the upright bass on the next track
    // takes over.
    song.tracks.push_back({synthBass(), joined({within(bass, 0, 60), within(bass, 68, 80)}), 0.4f});
    song.tracks.push_back({uprightBass(), within(boomBass(chords), 60, 68), 0.45f});
    // Half as many kicks from bar 60, then the full beat again for the last four bars.
    song.tracks.push_back({kickDrum(),
                           joined({within(drumLine("X...X...X...X...", bars), 0, 60),
                                   within(drumLine("X.......X.......", bars), 60, 76),
                                   within(drumLine("X...X...X...X...", bars), 76, 80)}),
                           0.55f});
    // One hit on the third beat gives the breakdown its half-time feel; the last two bars are a
    // roll that builds into the loop's start.
    song.tracks.push_back({snareDrum(401),
                           joined({within(snares, 0, 60), within(drumLine("........X.......", bars), 60, 78),
                                   within(drumLine("X.X.X.X.X.X.XxXX", bars), 78, 80)}),
                           0.3f});
    song.tracks.push_back({hiHat(false, 501),
                           joined({within(drumLine("x.o.x.o.x.o.x.o.", bars), 0, 60),
                                   within(drumLine("x...x...x...x...", bars), 60, 80)}),
                           0.12f});
    // Open hats sound on the off-beats between the kicks and stop at bar 60, thinning out the
    // breakdown.
    song.tracks.push_back({hiHat(true, 601), within(drumLine("..x...x...x...x.", bars), 0, 60), 0.07f});
    return renderLoop(song);
}

} // namespace synth
