#include "tests/support/RunGame.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDirectory.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

struct Shown {
    nlohmann::json dump;
    std::string printed;
};

// The main menu with its banner loaded, in a window of `size`; the last dump and what was printed.
Shown menuWithBanner(const TempDirectory& dir, const std::string& size, const std::string& more, const std::string& shot)
{
    std::ofstream(dir.file("script.txt")) << "pref set LevelCurentKey int 4\nscene NewMainMenu\nframes 1\nads banner loaded\nrun 1\n"
                                          << more << "dump\n";
    // Leaks in the system's graphics libraries are not ours to report.
    std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 2600x1000x24' '" HOOKSTONE_EXE "' --window ";
    command.append(size).append(" --data-dir '").append(dir.file("data")).append("' --script '").append(dir.file("script.txt"));
    command.append("' --screenshot '").append(shot).append("' > '").append(dir.file("out")).append("' 2>&1");
    Shown shown;
    const XvfbRun run = runUnderXvfb(command, dir.file("out"));
    shown.printed = run.printed;
    if (run.status != 0) return shown;
    std::istringstream lines(shown.printed);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("{")) shown.dump = nlohmann::json::parse(line, nullptr, false);
    return shown;
}

// Of the banner's rectangle, the share of pixels that are not the bar's plain colour.
double drawnShare(const Screenshot& s, const nlohmann::json& r, const Rgb& bar)
{
    int drawn = 0, all = 0;
    for (int y = r["y"].get<int>() + 2; y < r["y"].get<int>() + r["h"].get<int>() - 2; ++y)
        for (int x = r["x"].get<int>() + 2; x < r["x"].get<int>() + r["w"].get<int>() - 2; ++x, ++all) {
            const Rgb c = s.at(x, y);
            drawn += std::abs(c.r - bar.r) + std::abs(c.g - bar.g) + std::abs(c.b - bar.b) > 24 ? 1 : 0;
        }
    return all > 0 ? static_cast<double>(drawn) / all : 0.0;
}

// Where the window's shape leaves a bar that holds the banner, it stands there, drawn whole and
// covering nothing of the view, no text either; otherwise it stands on the view's bottom edge, over
// the middle of the menu's hint line, which leaves it no place beside it.
TEST(BannerBar, TheBannerStandsInABarWhenOneHoldsItAndOnTheViewsEdgeOtherwise)
{
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    enum class Where { Below, Right, InView };
    struct Case {
        const char* size;
        Where where;
    };
    for (const Case c : {Case{"960x720", Where::Below}, Case{"1680x720", Where::InView}, Case{"1280x768", Where::InView},
                         Case{"2560x720", Where::Right}}) {
        SCOPED_TRACE(c.size);
        TempDirectory dir;
        // HOOKSTONE_BANNER_SHOTS keeps the screenshots in that folder, to look at.
        const char* keep = std::getenv("HOOKSTONE_BANNER_SHOTS");
        const std::string shot = (keep != nullptr ? std::string(keep) : dir.path().string()) + "/banner-" + c.size + ".png";
        const Shown shown = menuWithBanner(dir, c.size, "", shot);
        ASSERT_TRUE(shown.dump.contains("banner")) << shown.printed;
        const nlohmann::json& b = shown.dump["banner"];
        const nlohmann::json& v = shown.dump["view"];
        ASSERT_TRUE(b.is_object()) << "the banner shows: " << shown.dump["log"];
        const int top = b["y"], bottom = top + b["h"].get<int>(), left = b["x"], right = left + b["w"].get<int>();
        const int viewBottom = v["y"].get<int>() + v["h"].get<int>(), viewRight = v["x"].get<int>() + v["w"].get<int>();
        const int windowW = shown.dump["window"][0], windowH = shown.dump["window"][1];
        if (c.where == Where::InView) {
            EXPECT_NEAR(bottom, viewBottom, 1) << "on the view's bottom edge: " << b;
            EXPECT_GE(left, v["x"].get<int>()) << b;
            EXPECT_LE(right, viewRight) << b;
            continue;
        }
        for (const nlohmann::json& t : shown.dump["texts"]) EXPECT_FALSE(t["covered"].get<bool>()) << t["text"];
        if (c.where == Where::Below) {
            EXPECT_GE(top, viewBottom) << b;
            EXPECT_LE(bottom, windowH) << b;
            EXPECT_NEAR((left + right) / 2, windowW / 2, 1) << b;
        } else {
            EXPECT_GE(left, viewRight) << b;
            EXPECT_LE(right, windowW) << b;
            EXPECT_NEAR(bottom, windowH, 1) << b;
        }
        const Screenshot s(shot);
        ASSERT_TRUE(s.loaded()) << IMG_GetError();
        // The bar beside or below the view, where nothing stands.
        const Rgb bar = c.where == Where::Right ? s.at(v["x"].get<int>() / 2, windowH / 4)
                                                : s.at(windowW / 8, (viewBottom + windowH) / 2);
        EXPECT_GT(drawnShare(s, b, bar), 0.8) << "drawn whole in the bar, not cut to the view";
        // Nothing else leaks out of the view: the bar on the other side stays plain.
        const nlohmann::json other = c.where == Where::Below ? nlohmann::json{{"x", 0}, {"y", 0}, {"w", windowW}, {"h", v["y"]}}
                                                             : nlohmann::json{{"x", 0}, {"y", 0}, {"w", v["x"]}, {"h", windowH}};
        EXPECT_LT(drawnShare(s, other, bar), 0.01);
    }
}

// A click on the banner in the bar below a 4:3 view reaches it through the same pointer mapping.
TEST(BannerBar, AClickOnTheBannerInTheBarReachesIt)
{
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    TempDirectory dir;
    // 960 x 720: the banner's middle is 30 canvas units below the view's bottom edge, world (0, -2.7).
    const Shown shown = menuWithBanner(dir, "960x720", "press 0 -2.7\nframes 1\nrelease\nframes 5\n", dir.file("shot.png"));
    ASSERT_TRUE(shown.dump.contains("log")) << shown.printed;
    EXPECT_NE(shown.dump["log"].dump().find("HandleAdLeftApplication event received"), std::string::npos) << shown.dump["log"];
    EXPECT_EQ(shown.dump["scene"], "NewMainMenu") << "the tap went to the banner, not to the menu";
}

} // namespace
