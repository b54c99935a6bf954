#include "tests/support/RunGame.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDirectory.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// WCAG relative luminance of an sRGB colour.
double luminance(const Rgb& c)
{
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(const Rgb& a, const Rgb& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How well one drawn text reads on a screenshot.
//
// The game saves the frame twice, with its texts and without them, and reports each text's
// colour and the rectangle it was drawn in. A text's own pixels are those the text changed that
// show its colour (the cores of its strokes; their anti-aliased edges are blends and are left
// out). What the eye reads them against is what lies just beside the strokes: the pixels two
// steps away from the nearest glyph pixel, past the anti-aliased edge. With an outline that is
// the outline; without one, the art behind the text. The text's contrast is the WCAG contrast of
// its colour with those surrounding pixels, taken at the tenth percentile from the worst, so
// that a few stray pixels (the edge of a neighbouring letter, a speck in the art) don't decide
// it, yet a background that matches the text over a tenth of its outline does. A text the game
// reports covered (a picture drawn after it over its middle, as a popup's veil or card) or none
// of whose pixels show in its colour is hidden and not measured. Whether it fits is judged from
// the glyph pixels found: they must lie inside the text's box.
struct Reading {
    int glyphPixels = 0;
    double contrast = 0.0;
    // The box around the glyph pixels found, in window pixels.
    int left = 0, top = 0, right = 0, bottom = 0;
};

Reading read(const Screenshot& shot, const Screenshot& bare, const nlohmann::json& text)
{
    const auto& g = text["glyphs"];
    const auto& c = text["color"];
    const Rgb colour{c[0].get<int>(), c[1].get<int>(), c[2].get<int>()};
    const int x0 = std::max(0, g[0].get<int>()), y0 = std::max(0, g[1].get<int>());
    const int x1 = std::min(shot.width(), g[0].get<int>() + g[2].get<int>());
    const int y1 = std::min(shot.height(), g[1].get<int>() + g[3].get<int>());
    if (x1 <= x0 || y1 <= y0) return {};
    const auto isGlyph = [&](int x, int y) {
        const Rgb p = shot.at(x, y), under = bare.at(x, y);
        const bool changed = std::abs(p.r - under.r) + std::abs(p.g - under.g) + std::abs(p.b - under.b) > 24;
        return changed && std::abs(p.r - colour.r) <= 10 && std::abs(p.g - colour.g) <= 10 && std::abs(p.b - colour.b) <= 10;
    };
    // Chebyshev distance to the nearest glyph pixel, up to 3, over the rectangle grown by 3.
    const int pad = 3, w = x1 - x0 + 2 * pad, h = y1 - y0 + 2 * pad;
    std::vector<int> distance(static_cast<std::size_t>(w) * h, pad + 1);
    Reading r;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (!isGlyph(x, y)) continue;
            if (r.glyphPixels++ == 0) {
                r.left = r.right = x;
                r.top = r.bottom = y;
            }
            r.left = std::min(r.left, x);
            r.right = std::max(r.right, x);
            r.bottom = std::max(r.bottom, y);
            for (int dy = -pad; dy <= pad; ++dy)
                for (int dx = -pad; dx <= pad; ++dx) {
                    int& d = distance[static_cast<std::size_t>(y - y0 + pad + dy) * w + (x - x0 + pad + dx)];
                    d = std::min(d, std::max(std::abs(dx), std::abs(dy)));
                }
        }
    std::vector<double> around;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const int x = x0 - pad + i, y = y0 - pad + j;
            if (distance[static_cast<std::size_t>(j) * w + i] != 2 || x < 0 || y < 0 || x >= shot.width() || y >= shot.height())
                continue;
            around.push_back(contrast(colour, shot.at(x, y)));
        }
    if (r.glyphPixels == 0 || around.empty()) return r;
    std::sort(around.begin(), around.end());
    r.contrast = around[around.size() / 10];
    return r;
}

struct Screen {
    const char* name;
    const char* arguments; // besides the data folder, seed, script and screenshots
    std::string script;    // ends on the frame measured
    std::vector<std::string> mustShow; // words that must be among the texts measured, so a broken run can't pass empty
};

std::ostream& operator<<(std::ostream& o, const Screen& s) { return o << s.name; }

// A profile part way through the game, so the menus show money, gems and a few levels won.
const std::string played = "pref set LevelCurentKey int 8\npref set LevelHighestKey int 8\npref set ScorePlayer float 12450\n"
                           "pref set Diamond int 35\n";
const std::string menu = played + "scene NewMainMenu\nrun 1\n";
// The legacy level at level 12, whose end asks nothing about achievements; its tips already seen.
const std::string legacyRound = "pref set LevelHighest int 50\npref set tipQuyAnTrom int 1\npref set tipQuyNamCham int 1\n"
                                "pref set tipPhuThuy int 1\npref set tipTraiTim int 1\npref set tipThienThan int 1\n"
                                "set TimeScript.legacyFrontEnd true\nset Player.LevelCurent 12\nscene GamePlay\nrun 3\n";
// The clock run out (in big steps) short of the target.
const std::string lostLegacyRound = "set Player.scoreTargetEndless 999999\nrun 62\n";

// Every screen a player reaches that draws text (the legacy loading screen draws none).
const Screen screens[] = {
    {"Splash", "", "run 1.5\n", {"Tap to play"}},
    {"MainMenuAndStall", "", menu + "run 0.5\n", {"12450", "ITEM SHOP", "BAG", "Tap an item"}},
    {"Settings", "", menu + "click SettingClick\nrun 1\n", {"SETTINGS"}},
    {"Stamina", "", menu + "click PlusStaminaClick\nrun 1\n", {"Stamina", "One gem buys", "Buy", "+2"}},
    {"GemShop", "", menu + "click PlusDiamondClick\nrun 1\n", {"GEM SHOP", "Watch a short video", "+3"}},
    {"Achievements", "", menu + "click AchievementClick\nrun 1\n", {"ACHIEVEMENTS", "Explorer", "Level pass 1"}},
    {"Handbook", "", menu + "click HandBookClick\nrun 1.5\n", {"HANDBOOK", "Bomb", "When you grab"}},
    {"Target", "--level 9", "run 1\n", {"Level 9", "Target", " $"}},
    {"Level", "--level 9", "run 3.5\n", {"Money", "Target", "Time", "Lv.9"}},
    {"Pause", "--level 9", "run 3\nclick btPauseClick\nrun 1\n", {"PAUSED"}},
    {"Win", "--level 9", "run 3\nset Player.Score 999999\nset GamePlayControl.countItems 0\nrun 3\n", {"LEVEL CLEARED", "Money"}},
    {"Lose", "--level 9", "run 3\nset GamePlayControl.countItems 0\nrun 3\n", {"TIME'S UP", "Continue with", "Give up"}},
    {"Loading", "", "scene Loading\nrun 1.2\n", {"Loading"}},
    {"LegacyMenu", "--legacy", played + "run 11\n", {"35"}},
    {"LegacyHelp", "", played + "scene Menu\nrun 1\nclick help\nrun 1\n", {"Tap below the miner", "Between levels"}},
    {"LegacyInfo", "", played + "scene Menu\nrun 1\nclick info\nrun 1\n", {"Hookstone"}},
    {"LegacyShop", "", played + "scene Shop\nrun 1.5\n", {"0"}},
    {"LegacyLevel", "", played + "set TimeScript.legacyFrontEnd true\nscene GamePlay\nrun 3\n", {"Level : ", "00 : 5"}},
    // The legacy clock runs its minute out in big steps, so the end panel comes within a few frames.
    {"LegacyWinNameBox", "--dt 0.5", played + "set TimeScript.legacyFrontEnd true\nscene GamePlay\nrun 2\nset Player.Score 999999\nrun 62\n",
     {"Your name", "$ 999,999"}},
    {"QuitQuestion", "", menu + "key back\nrun 1\n", {"Quit the game?"}},
    {"LegacyQuitQuestion", "", played + "scene Menu\nrun 1\nkey back\nrun 1\n", {"Quit the game?"}},
    // The legacy questions open over the pause board and the end panel, both drawn above the old world-sprite cards.
    {"LegacyLeaveQuestion", "", played + legacyRound + "click PauseStyle\nrun 1.5\nclick home\nrun 1\n", {"Leave for the menu?"}},
    {"LegacyRestartQuestion", "", played + legacyRound + "click PauseStyle\nrun 1.5\nclick restart\nrun 1\n",
     {"Start the run over from the first level?"}},
    {"LegacyTryAgainQuestion", "--dt 0.5", played + legacyRound + lostLegacyRound + "click moreStyle\nrun 1\n", {"Try this level again?"}},
    {"LegacyTryAgain", "--dt 0.5", played + legacyRound + lostLegacyRound + "click replayStyle\nrun 1\n",
     {"Play again for 2 gems?", "No: back to the last checkpoint"}},
    {"AdBanner", "", menu + "ads banner loaded\nrun 1\n", {"Dig for gold"}},
    {"AdInterstitial", "--level 9", "run 3\nads interstitial loaded\nset GameControl.count_game 3\nset Player.Score 999999\nset GamePlayControl.countItems 0\nrun 3\n",
     {"HOOKSTONE", "Dig deeper"}},
    {"AdVideo", "", menu + "ads video loaded\nclick ViewVideoAdsClick\nrun 1\n", {"Reward in"}},
    // Smaller windows, where a text's letters and outline are few pixels beside their resampled
    // edge, and the two renderers blur that edge differently.
    {"MainMenuAt960x720OpenGL", "--window 960x720 --renderer gpu", menu + "run 0.5\n", {"40", "12450", "ITEM SHOP", "BAG"}},
    {"MainMenuAt960x720Software", "--window 960x720 --renderer software", menu + "run 0.5\n", {"40", "12450", "ITEM SHOP"}},
    {"AdBannerAt1024x768Software", "--window 1024x768 --renderer software", menu + "ads banner loaded\nrun 1\n",
     {"11", "735", "Dig for gold"}},
};

class TextContrast : public ::testing::TestWithParam<Screen> {};

// Every text a screen shows reads at 4.5:1 or better against what is right behind it, and a
// wrapped interface text stays inside the box it was laid out in (the box is its card's room).
TEST_P(TextContrast, EveryTextReadsAndFitsItsBox)
{
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const Screen& screen = GetParam();
    TempDirectory dir;
    // HOOKSTONE_CONTRAST_SHOTS keeps the screenshots in that folder, to look at.
    const char* keep = std::getenv("HOOKSTONE_CONTRAST_SHOTS");
    const std::string folder = keep != nullptr ? std::string(keep) : dir.path().string();
    const std::string shot = folder + "/" + screen.name + ".png", bareShot = folder + "/" + screen.name + "-bare.png";
    const XvfbRun run = runShot(dir, "1280x800", screen.script + "dump\n", shot,
                                "--seed 1 " + std::string(screen.arguments) + " --bare-shot '" + bareShot + "'");
    const std::string& printed = run.printed;
    ASSERT_EQ(run.status, 0) << printed;
    nlohmann::json dump;
    std::istringstream lines(printed);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("{")) dump = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(dump.contains("texts")) << printed;
    const Screenshot s(shot), bare(bareShot);
    ASSERT_TRUE(s.loaded() && bare.loaded()) << IMG_GetError();
    ASSERT_EQ(s.width(), bare.width());
    ASSERT_EQ(s.height(), bare.height());

    std::vector<std::string> measured;
    for (const auto& text : dump["texts"]) {
        const std::string words = text["text"];
        // Fading in or out, a text is between two frames a player reads.
        if (text["color"][3].get<int>() < 250) continue;
        if (text["covered"].get<bool>()) continue;
        const Reading r = read(s, bare, text);
        if (r.glyphPixels < 6) continue;
        measured.push_back(words);
        EXPECT_GE(r.contrast, 4.5) << screen.name << ": \"" << words << "\" reads at " << r.contrast << ":1 ("
                                   << text.dump() << ")";
        if (text["space"] != "canvas") continue; // immediate-mode labels run over their box by design
        const auto& b = text["box"];
        const double slack = 2.0;
        EXPECT_TRUE(r.left >= b[0].get<double>() - slack && r.top >= b[1].get<double>() - slack &&
                    r.right < b[0].get<double>() + b[2].get<double>() + slack &&
                    r.bottom < b[1].get<double>() + b[3].get<double>() + slack)
            << screen.name << ": \"" << words << "\" runs past its box: its letters cover " << r.left << ".." << r.right
            << " x " << r.top << ".." << r.bottom << " (" << text.dump() << ")";
    }
    for (const std::string& wanted : screen.mustShow) {
        const bool seen = std::any_of(measured.begin(), measured.end(), [&](const std::string& m) { return m.find(wanted) != std::string::npos; });
        EXPECT_TRUE(seen) << screen.name << ": \"" << wanted << "\" was not measured; texts: " << dump["texts"].dump();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TextContrast, ::testing::ValuesIn(screens),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

} // namespace
