#include "tests/support/RunGame.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The legacy level paused, its board slid down and at rest.
const char* const kPausedRound = "pref set tipQuyAnTrom int 1\npref set tipQuyNamCham int 1\npref set tipPhuThuy int 1\n"
                                 "pref set tipTraiTim int 1\npref set tipThienThan int 1\n"
                                 "set TimeScript.legacyFrontEnd true\nscene GamePlay\nrun 3\nclick PauseStyle\nrun 1.5\n";

} // namespace

// The pause board's yellow bar names the board; it was once an empty strip.
TEST(LegacyPauseBoard, ItsTitleBarIsLettered)
{
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    TempDirectory dir;
    const std::string shot = dir.file("shot.png");
    const XvfbRun run = runShot(dir, "1280x800", kPausedRound, shot, "--seed 1 --window 1000x600");
    ASSERT_EQ(run.status, 0) << run.printed;
    const Screenshot s(shot);
    ASSERT_TRUE(s.loaded()) << IMG_GetError();

    // Across the middle of the bar (the board rests at y 0.23, its bar 0.58 above its centre):
    // the yellow on both ends, dark letters between.
    const float barY = 0.2288681f + 0.58f;
    const auto yellow = [](const Rgb& c) { return c.r > 220 && c.g > 160 && c.b < 80; };
    EXPECT_TRUE(yellow(s.world(-1.3f, barY))) << s.world(-1.3f, barY);
    EXPECT_TRUE(yellow(s.world(1.3f, barY))) << s.world(1.3f, barY);
    int dark = 0;
    for (float x = -1.0f; x <= 1.0f; x += 0.01f) {
        const Rgb c = s.world(x, barY);
        if (c.r < 100 && c.g < 80) ++dark;
    }
    EXPECT_GE(dark, 20) << "dark pixels across the bar's middle";
}
