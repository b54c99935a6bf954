/*
 * Reads the small text notations for chords, melodies and drum lines into events timed in beats.
 * Chord and melody text is first split into words, whose pitch letters are read by a shared
 * helper; drum lines are read character by character. The melody and drum parsers keep a running
 * beat that each step advances, rests included, so position in the text alone sets the time.
 */
#include "tools/synth/Score.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace synth {

namespace {

// Semitones above C. Only capitals count, which leaves the lower-case b free to mean flat.
std::optional<int> pitchClassOf(char letter)
{
    switch (letter) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    default: return std::nullopt;
    }
}

// The pitch class and the number of characters it took ("F#" → 6, 2).
std::optional<std::pair<int, std::size_t>> parsePitchClass(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    const std::optional<int> natural = pitchClassOf(text[0]);
    if (!natural)
        return std::nullopt;
    if (text.size() > 1 && text[1] == '#')
        return std::pair{(*natural + 1) % 12, std::size_t{2}};
    // Adding 11 and wrapping lowers by one without going negative: Cb gives 11, not -1.
    if (text.size() > 1 && text[1] == 'b')
        return std::pair{(*natural + 11) % 12, std::size_t{2}};
    return std::pair{*natural, std::size_t{1}};
}

// Bar signs separate words just as blanks do. The results are views into the text and are valid
// only while it lives.
std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t begin = text.find_first_not_of(" \t\n|", at);
        if (begin == std::string_view::npos)
            break;
        // When no separator follows, the search returns the largest value, so min ends the last
        // word at the end of the text.
        const std::size_t end = std::min(text.find_first_of(" \t\n|", begin), text.size());
        out.push_back(text.substr(begin, end - begin));
        at = end;
    }
    return out;
}

} // namespace

std::optional<int> parseNoteName(std::string_view name)
{
    const auto pitch = parsePitchClass(name);
    // A pitch with no octave, such as "F#", is not a note name.
    if (!pitch || pitch->second >= name.size())
        return std::nullopt;
    const std::string_view octaveText = name.substr(pitch->second);
    if (octaveText.size() != 1 || octaveText[0] < '0' || octaveText[0] > '8')
        return std::nullopt;
    // Octave 4 starts at 60, so "F#3" gives 12 * 4 + 6 = 54.
    return 12 * (octaveText[0] - '0' + 1) + pitch->first;
}

std::array<int, 3> Chord::tones(int octave) const
{
    // Only the root is held to the octave: G in octave 2 gives 43, 47 and 50, and the fifth is
    // already D3.
    const int base = 12 * (octave + 1) + root;
    return {base, base + (minor ? 3 : 4), base + 7};
}

std::vector<Chord> parseChords(std::string_view text)
{
    std::vector<Chord> chords;
    for (std::string_view word : words(text)) {
        const auto pitch = parsePitchClass(word);
        // What follows the pitch must be nothing, for major, or a single "m".
        const std::string_view rest = pitch ? word.substr(pitch->second) : word;
        if (!pitch || (rest != "" && rest != "m"))
            throw std::invalid_argument("bad chord name \"" + std::string(word) + "\"");
        chords.push_back({pitch->first, rest == "m"});
    }
    return chords;
}

std::vector<NoteEvent> parseMelody(std::string_view text, double stepBeats, double startBeat)
{
    std::vector<NoteEvent> notes;
    double beat = startBeat;
    // True while the last step belongs to a note. It keeps a hold after a rest from lengthening an
    // earlier note, and one at the very start from touching an empty list.
    bool holding = false;
    for (std::string_view word : words(text)) {
        if (word == "-") {
            if (holding)
                notes.back().beats += stepBeats;
        } else if (word == ".") {
            holding = false;
        } else if (const std::optional<int> midi = parseNoteName(word)) {
            notes.push_back({beat, stepBeats, *midi, 1.0f});
            holding = true;
        } else {
            throw std::invalid_argument("bad melody token \"" + std::string(word) + "\"");
        }
        // Each accepted token takes one step. With steps of 0.5, "D5 - B4" gives D5 at 0 for one
        // beat and B4 at 1.
        beat += stepBeats;
    }
    return notes;
}

std::vector<NoteEvent> parseHits(std::string_view pattern, double stepBeats, double startBeat)
{
    std::vector<NoteEvent> hits;
    double beat = startBeat;
    for (char c : pattern) {
        // Skipped before the beat advances, so spacing takes no time.
        if (c == ' ' || c == '|' || c == '\n')
            continue;
        const float velocity = c == 'X' ? 1.0f : c == 'x' ? 0.75f : c == 'o' ? 0.4f : 0.0f;
        // Zero stands for both a rest and an unknown character, so the character itself tells them
        // apart.
        if (velocity == 0.0f && c != '.')
            throw std::invalid_argument(std::string("bad drum step '") + c + "'");
        // Rests add no event but still use up their step: "X..o" in steps of 0.25 gives hits at 0
        // and 0.75.
        if (velocity > 0.0f)
            hits.push_back({beat, stepBeats, 0, velocity});
        beat += stepBeats;
    }
    return hits;
}

} // namespace synth
