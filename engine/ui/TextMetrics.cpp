/*
 * Measures text through an installed function, or by counting characters when none is set.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>

namespace engine {

namespace {
// Average advance and line height of DejaVu Sans, in ems.
constexpr float regularAdvance = 0.6f;
constexpr float boldAdvance = 0.68f;
constexpr float lineHeight = 1.17f;

TextMetrics::Measure& installed()
{
    // Built on first use, so it exists even when setMeasure is called during static
    // initialisation.
    static TextMetrics::Measure m;
    return m;
}

bool startsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; }
} // namespace

glm::vec2 TextMetrics::measure(const std::string& text, float fontSize, bool bold)
{
    return installed() ? installed()(text, fontSize, bold) : estimate(text, fontSize, bold);
}

void TextMetrics::setMeasure(Measure measure) { installed() = std::move(measure); }

glm::vec2 TextMetrics::estimate(const std::string& text, float fontSize, bool bold)
{
    // Starts at one, so an empty text is one line high and has no width.
    int lines = 1;
    int longest = 0;
    int current = 0;
    for (char c : text) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else if (startsCharacter(c)) {
            longest = std::max(longest, ++current);
        }
    }
    const float advance = bold ? boldAdvance : regularAdvance;
    // "Play\nGo" at size 10, not bold: 4 x 0.6 x 10 = 24 wide and 2 x 1.17 x 10 = 23.4 high.
    return {static_cast<float>(longest) * advance * fontSize, static_cast<float>(lines) * lineHeight * fontSize};
}

} // namespace engine
