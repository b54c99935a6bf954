#include "tests/support/RunGame.h"
#include "tests/support/TempDirectory.h"

#include <gmock/gmock.h>

#include <string>

namespace {

// A player's window destroyed from outside while the game runs (a second after it shows), or
// its connection to the display cut: the game closes as a close request makes it, keeping the
// window's size in the settings, with exit status 0 and no X error. Both once ended the game
// at once through Xlib's handlers, with status 1.
TEST(LostWindow, AWindowDestroyedOrCutOffFromOutsideClosesTheGameAsACloseDoes)
{
    struct Case {
        const char* how;
        const char* logged;
    };
    const Case cases[] = {{"", "window: destroyed from outside the game"},
                          {"--kill", "window: its display connection was cut from outside the game"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TempDirectory dir;
        const std::string data = dir.file("data");
        // In double quotes: the shell xvfb-run starts expands the dollars, not the one that starts it.
        std::string inner = "'" HOOKSTONE_EXE "' --window 800x480 --data-dir '" + data + "' & game=\\$!; '" +
                            std::string(HOOKSTONE_DESTROY_WINDOW_EXE) + "' Hookstone 60 " + c.how +
                            " || echo no window; wait \\$game; echo game exited \\$?";
        // Leaks in the system's graphics libraries are not ours to report.
        std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x800x24' sh -c \"" + inner +
                              "\" > '" + dir.file("out") + "' 2>&1";
        const XvfbRun run = runUnderXvfb(command, dir.file("out"));
        ASSERT_EQ(run.status, 0) << run.printed;
        EXPECT_THAT(run.printed, testing::HasSubstr("game exited 0"));
        EXPECT_THAT(run.printed, testing::Not(testing::HasSubstr("no window")));
        EXPECT_THAT(run.printed, testing::Not(testing::HasSubstr("X Error")));
        EXPECT_THAT(run.printed, testing::Not(testing::HasSubstr("XIO")));
        EXPECT_THAT(readFile(data + "/hookstone.log"), testing::HasSubstr(c.logged));
        EXPECT_THAT(readFile(data + "/settings.json"), testing::HasSubstr("\"width\": 800.0")) << "kept as on a close";
    }
}

} // namespace
