#include "tests/support/RunGame.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// What a text's pixels show over the pure blue background, in the rectangle of its glyphs
// widened by its rim.
struct Looks {
    int darkestBlue = 255;   // the most opaque black rim shows as the least blue
    int rimPixels = 0;       // pixels of the rim alone at its fullest (no white in them)
    int fillPixels = 0;      // pixels of the fill at its fullest
    int fillDarkestBlue = 255;
};

Looks look(const Screenshot& s, const nlohmann::json& text, int fullFill)
{
    const int rim = static_cast<int>(text["outlineWidth"].get<float>()) + 1;
    const auto& g = text["glyphs"];
    Looks l;
    for (int y = std::max(0, g[1].get<int>() - rim); y < std::min(s.height(), g[1].get<int>() + g[3].get<int>() + rim); ++y) {
        for (int x = std::max(0, g[0].get<int>() - rim); x < std::min(s.width(), g[0].get<int>() + g[2].get<int>() + rim); ++x) {
            const Rgb c = s.at(x, y);
            l.darkestBlue = std::min(l.darkestBlue, c.b);
            if (c.r <= 4 && c.b < 250) ++l.rimPixels;
            if (c.r >= fullFill - 4) {
                ++l.fillPixels;
                l.fillDarkestBlue = std::min(l.fillDarkestBlue, c.b);
            }
        }
    }
    return l;
}

// A white text with a black rim over blue, drawn at half opacity as a fade leaves it halfway,
// and fully opaque: faded, rim and fill take the same alpha (the rim's stamps must not pile up
// into a darker band, nor show through the fill); opaque, the rim is solid black. OpenGL blends
// the composed text premultiplied; the software renderer can't, and takes it divided back.
TEST(OutlineFade, AHalfFadedRimIsAsTranslucentAsItsFill)
{
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    for (const char* renderer : {"--renderer gpu", "--renderer software"}) {
        SCOPED_TRACE(renderer);
        TempDirectory dir;
        const std::string shot = dir.file("shot.png");
        const XvfbRun run = runTestContentShot(dir, "scene WindowOutline\nframes 3\ndump\n", shot, renderer);
        const std::string& printed = run.printed;
        ASSERT_EQ(run.status, 0) << printed;
        EXPECT_EQ(readFile(dir.file("data/hookstone.log")).find("drawn stamp by stamp"), std::string::npos)
            << "both renderers compose a text with its rim";
        nlohmann::json dump;
        std::istringstream lines(printed);
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("{")) dump = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(dump.contains("texts")) << printed;
        ASSERT_EQ(dump["texts"].size(), 2u);
        const Screenshot s(shot);
        ASSERT_TRUE(s.loaded()) << IMG_GetError();

        // Ordered top to bottom: the half-faded text stands above the opaque one.
        const auto& first = dump["texts"][0];
        const auto& second = dump["texts"][1];
        const bool firstIsFaded = first["color"][3].get<int>() < 255;
        const Looks faded = look(s, firstIsFaded ? first : second, 128);
        const Looks opaque = look(s, firstIsFaded ? second : first, 255);

        // Half of black over blue 255 leaves 128 of blue; half of white over it 128, 128, 255.
        EXPECT_GE(faded.darkestBlue, 120) << "the rim is more opaque than half";
        EXPECT_GT(faded.rimPixels, 200) << "the rim shows";
        EXPECT_GT(faded.fillPixels, 200) << "the fill shows";
        EXPECT_GE(faded.fillDarkestBlue, 245) << "the rim shows through the fill";

        EXPECT_LE(opaque.darkestBlue, 4) << "an opaque rim is solid";
        EXPECT_GT(opaque.rimPixels, 200);
        EXPECT_GT(opaque.fillPixels, 200);
    }
}

} // namespace
