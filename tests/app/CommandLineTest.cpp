/*
 * Checks the command line at two levels: option parsing and the log path by direct calls, and
 * help, version and error reporting by running the game and reading its status and output.
 * Mistakes in the options end with status 2, while a missing data folder or display ends with
 * status 1. Runs that get as far as starting the game are given a data folder inside a temporary
 * directory.
 */
#include "app/session/GameOptions.h"
#include "app/session/Startup.h"
#include "tests/support/RunGame.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <regex>

namespace {

TEST(CommandLine, AValueFollowsItsOptionOrItsEqualsSign)
{
    const GameOptions spaced = GameOptions::parse({"--headless", "--seed", "7", "--data-dir", "d", "--level", "3", "--dt", "0.02"});
    const GameOptions joined = GameOptions::parse({"--headless", "--seed=7", "--data-dir=d", "--level=3", "--dt=0.02"});
    // The two spellings are compared with each other, so a difference in how either is split shows
    // up here.
    EXPECT_EQ(joined.seed, spaced.seed);
    EXPECT_EQ(joined.dataDir, spaced.dataDir);
    EXPECT_EQ(joined.level, spaced.level);
    EXPECT_EQ(joined.dt, spaced.dt);
    EXPECT_EQ(GameOptions::parse({"--assets=/a=b"}).assets, "/a=b") << "only the first '=' splits";
    // An equals sign with nothing after it gives an empty value, which is not the same as leaving
    // the value out.
    EXPECT_EQ(GameOptions::parse({"--script="}).script, "");
    EXPECT_EQ(GameOptions::parse({"--headless", "--autoplay", "--levels=2-4"}).levelsTo, 4);
    // A flag that takes no value refuses one instead of ignoring it.
    EXPECT_THROW(GameOptions::parse({"--headless=yes"}), OptionsError);
    EXPECT_THROW(GameOptions::parse({"--version=2"}), OptionsError);
}

TEST(CommandLine, SeedsAreWholeNumbersThatFitSixtyFourBits)
{
    // This is 2^64 - 1, the largest value that fits; one more heads the refused inputs below.
    EXPECT_EQ(GameOptions::parse({"--seed", "18446744073709551615"}).seed, 18446744073709551615ull);
    EXPECT_EQ(GameOptions::parse({"--seed", "0"}).seed, 0u);
    // strtoull on its own would let several of these through: it skips leading spaces, takes a
    // sign, wraps -1 to the largest value and stops quietly at the x in "3x".
    for (const char* bad : {"18446744073709551616", "99999999999999999999999", "-1", "+3", " 3", "3x", ""})
        EXPECT_THROW(GameOptions::parse({"--seed", bad}), OptionsError) << bad;
}

TEST(CommandLine, HelpGivesEveryOptionOneLine)
{
    const GameRun help = runCommand("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--headless", "--data-dir", "--assets", "--content", "--seed", "--dt", "--script",
                               "--screenshot", "--bare-shot", "--record", "--fade", "--renderer", "--level", "--legacy", "--autoplay", "--levels",
                               "--version", "--help"}) {
        // Two spaces and the option, then either a space and a capital for a value's name or two
        // more spaces for a flag, then a lower-case letter somewhere in the rest of the line as
        // its description. What must follow the option keeps --level from being satisfied by the
        // --levels line.
        const std::regex line(std::string("(^|\n)  ") + option + "( [A-Z]|  )[^\n]*[a-z][^\n]*(\n|$)");
        EXPECT_TRUE(std::regex_search(help.out, line)) << option << " in:\n" << help.out;
    }
    const GameRun version = runCommand("--version");
    EXPECT_EQ(version.status, 0);
    // regex_match has to cover the whole output, so an extra line before or after the version
    // fails.
    EXPECT_TRUE(std::regex_match(version.out, std::regex("hookstone [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << version.out;
}

TEST(CommandLine, MistakesAreOneLineWithAHintAndStatusTwo)
{
    TempDirectory dir;
    const struct {
        std::string arguments;
        const char* message;
    } cases[] = {
        {"--frobnicate", "unknown option '--frobnicate'"},
        {"--seed 18446744073709551616", "--seed goes up to 18446744073709551615"},
        {"--level", "--level needs a value"},
        {"--headless --script '" + dir.path().string() + "'", "a folder, not a script file"},
    };
    for (const auto& c : cases) {
        // The case's arguments come last, so --level has nothing after it to take as its value.
        const GameRun run = runCommand("--data-dir '" + dir.file("data") + "' " + c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_THAT(run.err, testing::HasSubstr(c.message)) << c.arguments;
        EXPECT_TRUE(run.out.empty()) << c.arguments;
    }
    const GameRun unknown = runCommand("--frobnicate");
    // A single newline shows that the message and its hint share one line.
    EXPECT_EQ(std::count(unknown.err.begin(), unknown.err.end(), '\n'), 1) << unknown.err;
    EXPECT_THAT(unknown.err, testing::HasSubstr("--help"));
}

TEST(CommandLine, AMissingOrIncompleteDataFolderIsNamedAndStopsTheGame)
{
    TempDirectory dir;
    // With only an empty scenes folder inside, assets exists but is still incomplete, which
    // separates the second message from the first.
    std::filesystem::create_directories(dir.file("assets/scenes"));
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"--assets '" + dir.file("nowhere") + "'", dir.file("nowhere") + " does not exist"},
        {"--assets '" + dir.file("assets") + "'", dir.file("assets") + " is incomplete: no "},
        {"--assets='" + dir.file("assets") + "' --script -", dir.file("assets") + " is incomplete"},
    };
    for (const auto& c : cases) {
        const GameRun run = runCommand("--headless --data-dir '" + dir.file("data") + "' " + c.arguments);
        // The options themselves parse here; it is the start that fails, hence 1 and not 2.
        EXPECT_EQ(run.status, 1) << c.arguments;
        EXPECT_THAT(run.err, testing::HasSubstr(c.message)) << c.arguments;
    }
    // Without --assets the folder comes from the environment, and the error has to name that one.
    const GameRun fromEnvironment = runCommand("--headless --data-dir '" + dir.file("data") + "'",
                                               "HOOKSTONE_ASSETS='" + dir.file("nowhere") + "'");
    EXPECT_EQ(fromEnvironment.status, 1);
    EXPECT_THAT(fromEnvironment.err, testing::HasSubstr(dir.file("nowhere") + " does not exist"));
}

TEST(CommandLine, AWindowWithoutADisplayIsAClearError)
{
    TempDirectory dir;
    // Leaks in the system's graphics libraries are not ours to report.
    const GameRun run = runCommand("--data-dir '" + dir.file("data") + "'",
                                   "ASAN_OPTIONS=detect_leaks=0 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, testing::HasSubstr("cannot open the window"));
    EXPECT_THAT(run.err, testing::HasSubstr("no display to draw on"));
    EXPECT_THAT(run.err, testing::HasSubstr("--headless"));
}

// The log file's folder by what the command line and the environment say.
TEST(CommandLine, TheLogGoesBesideTheStoreOrIntoTheStateFolder)
{
    const char* savedState = std::getenv("XDG_STATE_HOME");
    // Copied at once, because the pointer from getenv may not survive the setenv calls below.
    const std::string keptState = savedState ? savedState : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    GameOptions withDir;
    withDir.dataDir = "/tmp/d";
    EXPECT_EQ(Startup::logFile(withDir), "/tmp/d/hookstone.log");
    setenv("XDG_STATE_HOME", "/var/state", 1);
    EXPECT_EQ(Startup::logFile(GameOptions{}), "/var/state/hookstone/hookstone.log");
    // A relative path gives the same result as an unset variable: the folder under HOME.
    setenv("XDG_STATE_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(Startup::logFile(GameOptions{}), home + "/.local/state/hookstone/hookstone.log");
    unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(Startup::logFile(GameOptions{}), home + "/.local/state/hookstone/hookstone.log");
    // Puts the variable back for later tests in this process; if it was unset before, the unsetenv
    // above has already restored that.
    if (savedState) setenv("XDG_STATE_HOME", keptState.c_str(), 1);
}

} // namespace
