/*
 * Checks that the window's size and full-screen state last from one game to the next in
 * settings.json. One test calls GameSettings directly on a hand-written file. The other plays
 * rounds through playAndClose, which writes the file, runs the real game on a virtual display,
 * ends it and returns the window entry it left behind. Each round has its own temporary folder, so
 * none starts from another's settings.
 */
#include "services/GameSettings.h"
#include "tests/support/RunGame.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

// With exceptions turned off, text that is not JSON gives a discarded value instead of throwing
// from parse.
nlohmann::json readJson(const std::string& file) { return nlohmann::json::parse(readFile(file), nullptr, false); }

TEST(WindowMemory, SavingKeepsWhatElseTheSettingsFileHolds)
{
    TempDirectory dir;
    const std::string file = dir.file("settings.json");
    std::ofstream(file) << R"({"mine": 1, "window": {"width": 640}, "ads": {"rewardedVideoSeconds": 3}})";
    ASSERT_TRUE(GameSettings::load(file));
    // The width is left alone, so the 640 expected in the saved file can only have come through
    // load().
    GameSettings::windowHeight = 400;
    GameSettings::windowFullScreen = true;
    ASSERT_TRUE(GameSettings::save(file));
    const nlohmann::json saved = readJson(file);
    EXPECT_EQ(saved["mine"], 1);
    EXPECT_EQ(saved["window"], (nlohmann::json{{"width", 640.0}, {"height", 400.0}, {"fullScreen", true}}));
    EXPECT_EQ(saved["ads"]["rewardedVideoSeconds"], 3.0);

    // A file the player has to mend is not written over.
    const std::string broken = R"({"window": {"width": "wide"}})";
    std::ofstream(file) << broken;
    EXPECT_FALSE(GameSettings::save(file));
    EXPECT_EQ(readFile(file), broken);
    // The settings are static, so without this the next test in the process would start with this
    // one's values.
    GameSettings::reset();
}

// The game played in a window on a virtual display, ended as the desktop ends it (SIGTERM).
nlohmann::json playAndClose(const TempDirectory& dir, const nlohmann::json& window)
{
    const std::string data = dir.file("data");
    std::filesystem::create_directories(data);
    if (!window.is_null()) std::ofstream(data + "/settings.json") << nlohmann::json{{"window", window}}.dump();
    // timeout sends SIGTERM after 6 seconds, and --preserve-status hands back the game's own exit
    // status instead of timeout's 124. The 0 expected below therefore means that the game handled
    // the signal and ended normally; a plain death by SIGTERM would give 143.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1600x1000x24' timeout --preserve-status -s TERM 6 '" +
                                std::string(HOOKSTONE_EXE "' --data-dir '") + data + "' > '" + dir.file("out") +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string printed = readFile(dir.file("out"));
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << printed;
    EXPECT_EQ(printed.find("icon"), std::string::npos) << "the window's icon is the game's: " << printed;
    return readJson(data + "/settings.json")["window"];
}

TEST(WindowMemory, TheWindowOpensAsThePlayerLeftIt)
{
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    {
        TempDirectory dir;
        const nlohmann::json first = playAndClose(dir, nullptr);
        EXPECT_EQ(first, (nlohmann::json{{"width", 1280.0}, {"height", 768.0}, {"fullScreen", false}}))
            << "the game's own size when nothing is remembered";
    }
    {
        TempDirectory dir;
        const nlohmann::json small{{"width", 700.0}, {"height", 420.0}, {"fullScreen", false}};
        EXPECT_EQ(playAndClose(dir, small), small);
    }
    {
        TempDirectory dir;
        const nlohmann::json full{{"width", 700.0}, {"height", 420.0}, {"fullScreen", true}};
        EXPECT_EQ(playAndClose(dir, full), full) << "full screen keeps the size it goes back to";
    }
}

} // namespace
