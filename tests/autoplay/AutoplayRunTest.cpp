/*
 * Checks the bot from its command line to its exit status. The option and next-level tests call
 * the parser and the level mapping directly. The run tests start the built game as a process of
 * its own and judge it by exit status, error text and one JSON line per attempt at a level. The
 * processes share no memory, so progress passes from one run to the next through the profile in
 * the data folder, and each run test takes a fresh one.
 */
#include "app/autoplay/AutoplayRun.h"
#include "app/session/GameOptions.h"
#include "tests/autoplay/RunAutoplay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

TEST(AutoplayOptionsTest, TheLevelsAreARangeFromOne)
{
    const GameOptions o = GameOptions::parse({"--headless", "--autoplay", "--levels", "3-30"});
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.levelsFrom, 3);
    EXPECT_EQ(o.levelsTo, 30);
    EXPECT_EQ(GameOptions::parse({"--headless", "--autoplay", "--levels", "7-7"}).levelsTo, 7);
    // Both ends must be plain digits, the first at least 1 and the second no smaller: 7-7 above is
    // a single level, 4-3 is refused. The last entry is well formed and fails on its size alone.
    for (const char* bad : {"", "5", "3-", "-3", "0-4", "4-3", "a-b", "1-2x", "1--2", "+1-2", "1-200000"}) {
        EXPECT_THROW(GameOptions::parse({"--headless", "--autoplay", "--levels", bad}), OptionsError) << bad;
    }
}

TEST(AutoplayOptionsTest, TheBotPlaysHeadlessByItself)
{
    const Args levels{"--levels", "1-2"};
    const std::vector<Args> bad{
        {"--autoplay", "--levels", "1-2"},                                    // a window
        {"--headless", "--autoplay"},                                         // no levels
        {"--headless", "--levels", "1-2"},                                    // levels without the bot
        {"--headless", "--autoplay", "--levels", "1-2", "--script", "-"},     // two drivers
        {"--headless", "--autoplay", "--levels", "1-2", "--level", "4"},      // past the menu
    };
    for (const Args& args : bad) {
        std::string line;
        for (const std::string& a : args) line += a + " ";
        EXPECT_THROW(GameOptions::parse(args), OptionsError) << line;
    }
}

// The argument is the number the profile stores, and it leads to the level after it: 2 gives 3, 80
// gives 81. A stored 1 is the exception and still leads to level 1, as 0 does.
TEST(AutoplayOptionsTest, TheNextLevelIsTheOneTheSplashAndMenuLeadTo)
{
    EXPECT_EQ(AutoplayRun::nextLevel(0), 1);
    EXPECT_EQ(AutoplayRun::nextLevel(1), 1);
    EXPECT_EQ(AutoplayRun::nextLevel(2), 3);
    EXPECT_EQ(AutoplayRun::nextLevel(80), 81);
}

TEST(AutoplayRunTest, ANewPlayerWinsTheFirstLevelsAndTheProfileMovesOn)
{
    TempDirectory data;
    const std::string dir = " --data-dir '" + data.path().string() + "'";
    const AutoplayResult r = runAutoplay("--levels 1-2 --seed 3" + dir);
    ASSERT_EQ(r.run.status, 0) << r.run.err;
    // A fatal check, because the lines below index both entries.
    ASSERT_EQ(r.levels.size(), 2u) << r.run.out;
    const nlohmann::json& first = r.levels[0];
    for (const char* key : {"level", "attempt", "target", "money", "won", "seconds", "left", "continues"})
        EXPECT_TRUE(first.contains(key)) << key;
    EXPECT_EQ(first["level"], 1);
    EXPECT_EQ(first["target"], 900);
    EXPECT_TRUE(first["won"].get<bool>());
    EXPECT_GE(first["money"].get<long>(), 900);
    EXPECT_GT(first["seconds"].get<double>(), 10);
    EXPECT_LE(first["seconds"].get<double>(), 60);
    EXPECT_EQ(r.levels[1]["level"], 2);
    EXPECT_GE(r.levels[1]["money"].get<long>(), 1992);

    // The profile now waits for level 3, and the bot says so when asked to start elsewhere.
    const AutoplayResult again = runAutoplay("--levels 1-1" + dir);
    // Status 2 tells a run refused at the start from the 1 of a run that ends on lost levels.
    EXPECT_EQ(again.run.status, 2);
    EXPECT_NE(again.run.err.find("ready for level 3"), std::string::npos) << again.run.err;
    EXPECT_TRUE(again.levels.empty());
}

TEST(AutoplayRunTest, OutOfStaminaTheBotWaitsInTheMenuAndThenPlays)
{
    TempDirectory data;
    const std::string dir = " --data-dir '" + data.path().string() + "'";
    // A stored 2 makes level 3 the next one, so the range below has to start there.
    writeProfile(data.path().string(),
                 "pref set LevelCurentKey int 2\npref set ScorePlayer float 5000\npref set Stamina int 0\n");
    const AutoplayResult r = runAutoplay("--levels 3-3" + dir);
    ASSERT_EQ(r.run.status, 0) << r.run.err;
    ASSERT_EQ(r.levels.size(), 1u) << r.run.out;
    EXPECT_EQ(r.levels[0]["level"], 3);
    EXPECT_TRUE(r.levels[0]["won"].get<bool>());
}

// A level whose only object lies out of the hook's reach can't be won.
void writeHopelessFirstLevel(const std::filesystem::path& content)
{
    std::filesystem::create_directories(content / "resources" / "Levels");
    // The stream is a temporary, closed when the statement ends, so the file is complete before
    // the game reads it. The map is 800 by 480 pixels and the bone lies at 760, 440, close to a
    // corner.
    std::ofstream(content / "resources" / "Levels" / "lv1.tmj") << R"({
  "type": "map", "orientation": "orthogonal", "width": 80, "height": 48, "tilewidth": 10, "tileheight": 10,
  "infinite": false, "tilesets": [], "layers": [{"id": 1, "type": "objectgroup", "name": "objects", "objects": [
    {"id": 1, "name": "bone", "type": "money2", "x": 760, "y": 440, "width": 45, "height": 22, "rotation": 0, "visible": true}
  ]}]
})";
}

TEST(AutoplayRunTest, ALevelLostThreeTimesInARowEndsTheRun)
{
    TempDirectory data;
    writeHopelessFirstLevel(data.path() / "content");
    const AutoplayResult r = runAutoplay("--levels 1-2 --data-dir '" + (data.path() / "profile").string() +
                                         "' --content '" + (data.path() / "content").string() + "'");
    EXPECT_EQ(r.run.status, 1);
    EXPECT_NE(r.run.err.find("level 1 lost 3 times"), std::string::npos) << r.run.err;
    // Two levels were asked for, yet all three lines are for level 1: a lost level is tried again,
    // and level 2 is never begun.
    ASSERT_EQ(r.levels.size(), 3u) << r.run.out;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.levels[i]["level"], 1);
        EXPECT_EQ(r.levels[i]["attempt"], i + 1);
        EXPECT_FALSE(r.levels[i]["won"].get<bool>());
        EXPECT_EQ(r.levels[i]["left"], 2);
    }
}

} // namespace
