/*
 * Checks the command-line options that concern the game's window. Two tests call
 * GameOptions::parse in this process: one looks at the values it stores, the other at argument
 * lists it must refuse with OptionsError. The last test starts the game itself, headless, to see a
 * scene come from the folder given with --content and to see a missing folder reported.
 */
#include "app/session/GameOptions.h"
#include "tests/support/RunGame.h"

#include <gmock/gmock.h>

namespace {

const std::string content = std::string(HOOKSTONE_TEST_DATA_DIR "/window-content");

TEST(WindowOptions, ReadsTheWindowsOwnOptions)
{
    const GameOptions o =
        GameOptions::parse({"--content", "extra", "--script", "s.txt", "--screenshot", "shot.png", "--bare-shot", "bare.png"});
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.content, "extra");
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_EQ(o.bareShot, "bare.png");
    EXPECT_EQ(GameOptions::parse({"--record", "session.txt"}).record, "session.txt");
    EXPECT_TRUE(GameOptions::parse({"--script", "s.txt", "--fade"}).fade);
    EXPECT_FALSE(o.fade);
    using Renderer = engine::SDLWindow::Renderer;
    // No --renderer was given to o, so this is the default, and "auto" below names the same
    // choice. A value may follow its option after a space or after an equals sign.
    EXPECT_EQ(o.renderer, Renderer::Automatic);
    EXPECT_EQ(GameOptions::parse({"--renderer", "gpu"}).renderer, Renderer::Gpu);
    EXPECT_EQ(GameOptions::parse({"--renderer=software"}).renderer, Renderer::Software);
    EXPECT_EQ(GameOptions::parse({"--renderer", "auto"}).renderer, Renderer::Automatic);
}

TEST(WindowOptions, RefusesWhatOnlyAWindowCanDo)
{
    // Three kinds of mistake are listed: options that clash or lack their partner (--bare-shot
    // without --screenshot), values that are not accepted (--fade takes none, opengl names no
    // renderer), and options that end the line without their value.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--headless", "--screenshot", "a.png"},
             {"--headless", "--record", "a.txt"},
             {"--headless", "--fade"},
             {"--fade=yes"},
             {"--script", "s.txt", "--bare-shot", "a.png"},
             {"--record", "a.txt", "--script", "s.txt"},
             {"--headless", "--renderer", "software"},
             {"--renderer", "opengl"},
             {"--renderer"},
             {"--content"}}) {
        EXPECT_THROW(GameOptions::parse(args), OptionsError) << testing::PrintToString(args);
    }
}

TEST(WindowOptions, ContentFolderIsSearchedBeforeTheGamesOwn)
{
    TempDirectory data;
    GameRun run = runGame("--headless --data-dir '" + data.path().string() + "' --content '" + content + "'",
                          "scene WindowTest\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, testing::HasSubstr("\"scene\":\"WindowTest\""));
    EXPECT_THAT(run.out, testing::HasSubstr("\"mirrored\""));
    EXPECT_THAT(run.out, testing::Not(testing::HasSubstr("sprite '")));

    // This path lies in the fresh temporary folder and is never created, so it is sure to be
    // missing.
    GameRun missing = runGame("--headless --content '" + data.file("nothing-here") + "'", "dump\n");
    EXPECT_EQ(missing.status, 2);
    EXPECT_THAT(missing.err, testing::HasSubstr("nothing-here: no such folder"));
}

} // namespace
