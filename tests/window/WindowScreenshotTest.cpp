/*
 * Runs the real game on a virtual display and compares pixels of its screenshots with the colours
 * the test scene should show. The first test draws the scene with each choice of renderer and
 * hands the shot to expectTheScene, which samples world points and counts label pixels. The second
 * opens windows of other shapes, reads from the game's dump where it put the view, and samples the
 * scene through inView at that place. Colours are compared with near, as blending and scaling may
 * shift them slightly.
 */
#include "tests/support/RunGame.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDirectory.h"

#include <nlohmann/json.hpp>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The tolerance holds for each channel by itself, so a colour 6 off in all three still matches,
// while one 7 off in a single channel does not.
bool near(const Rgb& a, const Rgb& b, int tolerance = 6)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Canvas units: 480 from the bottom to the top edge.
int countInCanvasBox(const Screenshot& s, float cx, float cy, float w, float h, bool (*match)(const Rgb&))
{
    // The canvas has its origin at the window's centre and y pointing up, while pixel rows count
    // down, so the box's top edge gives the first row. In a 1200 x 720 shot k is 1.5, and the box
    // at (0, -120) sized 400 x 80 covers rows 480 to 599 and columns 300 to 899.
    const float k = static_cast<float>(s.height()) / 480.0f;
    int n = 0;
    for (int y = static_cast<int>(s.height() / 2.0f - (cy + h / 2) * k); y < s.height() / 2.0f - (cy - h / 2) * k; ++y)
        for (int x = static_cast<int>(s.width() / 2.0f + (cx - w / 2) * k); x < s.width() / 2.0f + (cx + w / 2) * k; ++x)
            n += match(s.at(x, y)) ? 1 : 0;
    return n;
}

void expectTheScene(const Screenshot& s)
{
    // A failed ASSERT leaves only this function, not the test that called it; it keeps the checks
    // below from reading an image that did not load.
    ASSERT_TRUE(s.loaded()) << IMG_GetError();
    EXPECT_EQ(s.width() * 3, s.height() * 5) << "the window opens 5:3 landscape";
    const Rgb background{25, 25, 76};
    // Positions are in world units. The half-opacity colour is white mixed evenly with the
    // background: (255 + 25) / 2 = 140 for red and green, and (255 + 76) / 2 = 165.5, rounded to
    // 166, for blue.
    const struct {
        const char* what;
        float x, y;
        Rgb expected;
    } spots[] = {
        {"background", 0.0f, 2.0f, background},
        {"red sprite", -3.0f, 1.0f, {255, 0, 0}},
        {"white sprite tinted green", -1.0f, 1.0f, {0, 255, 0}},
        {"white sprite at half opacity", 1.0f, 1.0f, {140, 140, 166}},
        {"mirrored sprite, its right half now on the left", 2.5f, 1.0f, {255, 255, 0}},
        {"mirrored sprite, its left half now on the right", 3.5f, 1.0f, {0, 0, 255}},
        {"the higher layer over the higher order", -3.0f, -1.0f, {255, 255, 0}},
        {"line", 0.0f, -2.0f, {0, 255, 255}},
        {"just outside the red sprite", -3.6f, 1.0f, background},
    };
    for (const auto& spot : spots) {
        const Rgb got = s.world(spot.x, spot.y);
        EXPECT_TRUE(near(got, spot.expected)) << spot.what << ": " << got << " instead of " << spot.expected;
    }
    const int magenta = countInCanvasBox(s, 0.0f, -120.0f, 400.0f, 80.0f, [](const Rgb& c) {
        return c.r > 200 && c.g < 80 && c.b > 200;
    });
    EXPECT_GT(magenta, 1000) << "the label's text is drawn in its box";
    // The same box mirrored above the centre must hold no magenta at all, which catches a label
    // drawn with its y axis upside down.
    EXPECT_EQ(countInCanvasBox(s, 0.0f, 120.0f, 400.0f, 80.0f, [](const Rgb& c) { return c.r > 200 && c.g < 80 && c.b > 200; }), 0);
}

// The real game in a real window on a virtual display: the test scene's sprites, line and
// label must be on the screenshot where they stand, in their colours, whichever renderer draws
// them. Xvfb's OpenGL draws on the CPU, so there the game chooses the software renderer itself.
TEST(WindowScreenshot, ShowsTheScenesSpritesLineAndText)
{
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const struct {
        const char* options;
        bool chosenSoftware; // the game says it chose the software renderer itself
    } renderers[] = {{"", true}, {"--renderer gpu", false}, {"--renderer=software", false}};
    for (const auto& renderer : renderers) {
        SCOPED_TRACE(renderer.options);
        TempDirectory dir;
        const std::string shot = dir.file("shot.png");
        const XvfbRun run = runTestContentShot(dir, "scene WindowTest\nframes 3\n", shot, renderer.options);
        ASSERT_EQ(run.status, 0) << run.printed;
        // Compared both ways: the message must appear when no renderer was asked for, and must be
        // absent when one was, even if that one is the software renderer.
        EXPECT_EQ(run.printed.find("software renderer draws the window") != std::string::npos, renderer.chosenSoftware)
            << run.printed;
        expectTheScene(Screenshot(shot));
    }
}

} // namespace

namespace {
// The shot's pixel at a world point, with the view where the game says it put it.
Rgb inView(const Screenshot& s, const nlohmann::json& view, float x, float y)
{
    // The view is 4.8 world units high, whatever its size in pixels. For the view at (0, 72) sized
    // 960 x 576 that makes 120 pixels a unit, so the world point (-3, 1) falls on pixel (120,
    // 240).
    const float ppu = view["h"].get<float>() / 4.8f;
    return s.at(static_cast<int>(view["x"].get<float>() + view["w"].get<float>() / 2.0f + x * ppu),
                static_cast<int>(view["y"].get<float>() + view["h"].get<float>() / 2.0f - y * ppu));
}
} // namespace

// 4:3, 16:9 and 21:9 windows each show the whole 5:3 view, centred, with dark bars beyond it.
TEST(WindowScreenshot, AnyWindowShapeShowsTheWholeViewBetweenBars)
{
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    struct Case {
        const char* size;
        int w, h;
        int viewX, viewY, viewW, viewH;
    };
    // The view is the largest 5:3 rectangle that fits, with the spare pixels split evenly. At 960
    // x 720 the width decides: 960 / 5 * 3 = 576 rows, leaving 144, or 72 above and below. At 1260
    // x 540 the height decides: 540 / 3 * 5 = 900 columns, leaving 360, or 180 on each side.
    for (const Case c : {Case{"960x720", 960, 720, 0, 72, 960, 576}, Case{"1280x720", 1280, 720, 40, 0, 1200, 720},
                         Case{"1260x540", 1260, 540, 180, 0, 900, 540}}) {
        SCOPED_TRACE(c.size);
        TempDirectory dir;
        std::ofstream(dir.file("script.txt")) << "scene WindowTest\nframes 3\ndump\n";
        const std::string shot = dir.file("shot.png");
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1600x1000x24' '" +
                                    std::string(HOOKSTONE_EXE) + "' --window " + c.size + " --data-dir '" + dir.file("data") +
                                    "' --content '" + HOOKSTONE_TEST_DATA_DIR + "/window-content' --script '" +
                                    dir.file("script.txt") + "' --screenshot '" + shot + "' > '" + dir.file("out") + "' 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::ifstream printed(dir.file("out"));
        nlohmann::json dump;
        for (std::string line; std::getline(printed, line);) {
            if (!line.empty() && line[0] == '{') dump = nlohmann::json::parse(line);
        }
        // Checked first because indexing a missing key on this non-const object would quietly add
        // a null instead of failing.
        ASSERT_TRUE(dump.contains("view"));
        EXPECT_EQ(dump["window"], nlohmann::json({c.w, c.h}));
        EXPECT_EQ(dump["view"], nlohmann::json({{"x", c.viewX}, {"y", c.viewY}, {"w", c.viewW}, {"h", c.viewH}}));

        Screenshot s(shot);
        ASSERT_TRUE(s.loaded()) << IMG_GetError();
        // The shot must match the window pixel for pixel, since inView uses the dump's view
        // rectangle directly as screenshot coordinates.
        EXPECT_EQ(s.width(), c.w);
        EXPECT_EQ(s.height(), c.h);
        const nlohmann::json& view = dump["view"];
        EXPECT_TRUE(near(inView(s, view, -3.0f, 1.0f), {255, 0, 0})) << "the red sprite where the view puts it";
        EXPECT_TRUE(near(inView(s, view, 0.0f, -2.0f), {0, 255, 255})) << "the line near the bottom edge";
        EXPECT_TRUE(near(inView(s, view, 0.0f, 2.0f), {25, 25, 76}));
        // The bars: the background darkened, and nothing of the scene drawn into them.
        const Rgb bar = c.viewX > 0 ? s.at(c.viewX / 2, c.h / 2) : s.at(c.w / 2, c.viewY / 2);
        // The sample is from the middle of the left bar, or of the top one when there are no side
        // bars, such as (20, 360) at 1280 x 720. The plain background (25, 25, 76) is 18 off in
        // red, far past the tolerance of 6, so a bar left undarkened fails.
        EXPECT_TRUE(near(bar, {7, 7, 22})) << bar;
    }
}
