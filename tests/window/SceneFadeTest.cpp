#include "tests/support/Screenshot.h"
#include "tests/support/TempDirectory.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// The colour at a world point of a window screenshot.
Rgb worldPixel(const std::string& file, float x, float y)
{
    const Screenshot shot(file);
    return shot.loaded() ? shot.world(x, y) : Rgb{-1, -1, -1};
}

// The red sprite of the test scene, `frames` frames after the white scene was asked for.
Rgb redSpotAfterChange(int frames, bool fade)
{
    TempDirectory dir;
    std::ofstream(dir.file("script.txt")) << "scene WindowTest\nframes 30\nscene WindowFade\nframes " << frames << "\n";
    const std::string shot = dir.file("shot.png");
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1600x1000x24' '" +
                                std::string(HOOKSTONE_EXE "' --data-dir '") + dir.file("data") + "' --content '" +
                                HOOKSTONE_TEST_DATA_DIR + "/window-content' --script '" + dir.file("script.txt") +
                                "' --screenshot '" + shot + "'" + (fade ? " --fade" : "") + " > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return {-1, -1, -1};
    return worldPixel(shot, -3.0f, 1.0f);
}

} // namespace

// A scene change fades from the old scene's last frame into the new one over a quarter of a
// second, dipping a little towards black halfway, and is over within 0.3 s. A script's frames
// only fade when asked, so other screenshots show each scene as it loads.
TEST(SceneFade, BlendsTheOldSceneIntoTheNewAndIsOverWithinPointThreeSeconds)
{
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const struct {
        const char* what;
        int frames;
        bool fade;
        bool (*looks)(const Rgb&);
    } cases[] = {
        {"a frame after the change the old scene still shows", 1, true,
         [](const Rgb& c) { return c.r > 225 && c.g < 30 && c.b < 30; }},
        {"halfway, the red and the white blend, a little darkened", 8, true,
         [](const Rgb& c) { return c.r > 150 && c.r < 240 && c.g > 50 && c.g < 170 && std::abs(c.g - c.b) < 10; }},
        {"0.3 s after the change only the new scene shows", 18, true,
         [](const Rgb& c) { return c.r > 250 && c.g > 250 && c.b > 250; }},
        {"without --fade a script sees the new scene at once", 1, false,
         [](const Rgb& c) { return c.r > 250 && c.g > 250 && c.b > 250; }},
    };
    for (const auto& c : cases) {
        const Rgb got = redSpotAfterChange(c.frames, c.fade);
        EXPECT_TRUE(c.looks(got)) << c.what << ": " << got;
    }
}
