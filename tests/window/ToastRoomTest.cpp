#include "profile/ProgressNotice.h"
#include "services/GoogleAdsMob.h"
#include "tests/support/RunGame.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

// The toast's gold rim, as the smallest window shows its thin stroke blended into the dark pill.
bool isRim(const Rgb& c) { return c.r >= 130 && c.g >= 95 && c.b <= 90 && c.r - c.b >= 90; }

// Pixels from `edge` (a letter's outermost column) out to the nearest rim pixel in any of the
// text's rows, walking by `step`; none when no rim lies within reach.
std::optional<int> roomToRim(const Screenshot& bare, int edge, int step, int top, int bottom)
{
    std::optional<int> room;
    for (int y = top; y < bottom; ++y)
        for (int k = 0; k < 40; ++k) {
            const int x = edge + step * k;
            if (x < 0 || x >= bare.width()) break;
            if (isRim(bare.at(x, y))) {
                room = std::min(room.value_or(k), k);
                break;
            }
        }
    return room;
}

struct Notice {
    const char* name;
    std::string text;
    std::string script;
    bool damagedStore;
};

// The longest notices the game shows in the smallest window it opens (320 x 192): between the
// outermost letters and the pill's gold rim there are pixels of the dark pill at both ends,
// where its round ends curve in beside the text.
TEST(ToastRoom, TheLongestNoticesClearTheRimInTheSmallestWindow)
{
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string menu = "pref set Diamond int 35\nscene NewMainMenu\nrun 1\n";
    const Notice notices[] = {
        {"NoVideo", GoogleAdsMob::noVideoToast, menu + "click PlusDiamondClick\nrun 1\nclick ViewVideoAdsClick\nrun 0.5\n", false},
        {"Damaged", ProgressNotice::damagedText, "scene NewMainMenu\nrun 0.5\n", true},
    };
    for (const Notice& n : notices) {
        SCOPED_TRACE(n.name);
        TempDirectory dir;
        if (n.damagedStore) {
            std::filesystem::create_directories(dir.file("data"));
            std::ofstream(dir.file("data/prefs.sqlite"), std::ios::binary) << std::string(8192, '\x5a');
        }
        const std::string shot = dir.file("shot.png"), bareShot = dir.file("bare.png");
        const XvfbRun run = runShot(dir, "1280x800", n.script + "dump\n", shot, "--window 320x192 --bare-shot '" + bareShot + "'");
        ASSERT_EQ(run.status, 0) << run.printed;
        nlohmann::json dump;
        std::istringstream lines(run.printed);
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("{")) dump = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(dump.contains("texts")) << run.printed;
        const auto found = std::find_if(dump["texts"].begin(), dump["texts"].end(),
                                        [&](const nlohmann::json& t) { return t["text"] == n.text; });
        ASSERT_NE(found, dump["texts"].end()) << "the toast shows: " << dump["texts"].dump();
        const Screenshot s(shot), bare(bareShot);
        ASSERT_TRUE(s.loaded() && bare.loaded());

        // The letters (and their outline) are the pixels the text changed.
        const auto& g = (*found)["glyphs"];
        const int top = g[1].get<int>(), bottom = top + g[3].get<int>();
        int left = s.width(), right = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = g[0].get<int>(); x < g[0].get<int>() + g[2].get<int>(); ++x) {
                const Rgb p = s.at(x, y), under = bare.at(x, y);
                if (std::abs(p.r - under.r) + std::abs(p.g - under.g) + std::abs(p.b - under.b) <= 24) continue;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        ASSERT_LT(left, right) << "no letters drawn";
        const std::optional<int> before = roomToRim(bare, left, -1, top, bottom);
        const std::optional<int> after = roomToRim(bare, right, 1, top, bottom);
        ASSERT_TRUE(before && after) << "the rim beside the text was not found";
        EXPECT_GE(*before, 3) << "letters from x " << left;
        EXPECT_GE(*after, 3) << "letters to x " << right;
    }
}

} // namespace
