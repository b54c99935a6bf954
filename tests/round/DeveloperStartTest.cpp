/*
 * Checks the ways to start the game past its menus: the parsing of the level option, a level start
 * inside the test's own world, and whole runs of the game program. The first two read the player's
 * static state directly, while the runs get a script of commands and are judged by the JSON that
 * each dump prints. Runs given the same data directory share one stored profile, so their order
 * matters.
 */
#include "app/session/GameOptions.h"
#include "app/session/Startup.h"
#include "inhabitants/ItemManager.h"
#include "profile/Player.h"
#include "tests/support/RunGame.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WorldFixture.h"

#include "engine/prefs/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

namespace {

class DeveloperStartTest : public WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        // The preferences live in this test's own temporary directory, so values stored by one
        // test don't reach the next.
        engine::PlayerPrefs::open(dir.file("prefs.sqlite"));
    }
    void TearDown() override
    {
        // The base teardown goes first, while the preferences are still open.
        WorldFixture::TearDown();
        engine::PlayerPrefs::close();
    }
    // As a member it is destroyed after TearDown, so the directory outlasts the open preference
    // file.
    TempDirectory dir;
};

TEST_F(DeveloperStartTest, TheLevelOptionTakesALevelNumber)
{
    EXPECT_EQ(GameOptions::parse({"--headless", "--level", "3"}).level, 3);
    // 0 means that no level was asked for, so it can't also be accepted as a level number below.
    EXPECT_EQ(GameOptions::parse({}).level, 0);
    // The whole text has to be a number: "4x" is refused, not read as 4.
    for (const char* bad : {"0", "-2", "three", "4x", ""}) {
        EXPECT_THROW(GameOptions::parse({"--level", bad}), OptionsError) << bad;
    }
    EXPECT_THROW(GameOptions::parse({"--level"}), OptionsError);
}

TEST_F(DeveloperStartTest, StartingALevelGoesThroughItsTargetScreen)
{
    engine::Resources::setScenesFolder(std::string(HOOKSTONE_DATA_DIR "/scenes"));
    // Stored before the start, so the 2500 and the 2 expected below show that starting a level
    // reads the profile.
    engine::PlayerPrefs::SetFloat("ScorePlayer", 2500);
    engine::PlayerPrefs::SetInt("NumBoom", 2);
    Startup::startLevel(*world, 3);
    EXPECT_EQ(Player::LevelCurent, 3);
    EXPECT_EQ(Player::scoreTargetEndless, 3996);
    EXPECT_EQ(Player::Score, 2500);
    EXPECT_EQ(Player::ScoreNew, 2500);
    EXPECT_EQ(ItemManager::num, 2);
    EXPECT_EQ(world->sceneName(), "Target");
    // The target screen hands over to the level by itself within these frames, without any input.
    frames(130);
    EXPECT_EQ(world->sceneName(), "NewGamePlay");
}

// The level sounds as one reached through the menus: the target's sound, then the level's music.
TEST_F(DeveloperStartTest, TheRunnerStartsInTheLevelAskedFor)
{
    TempDirectory data;
    // The first dump comes at 0.5 seconds, on the target screen, the second at 2.1 seconds, in the
    // level.
    const GameRun run =
        runGame("--headless --level 82 --data-dir '" + data.path().string() + "'", "run 0.5\ndump\nrun 1.6\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // Each dump is a single line of JSON, so the first line break parts the two.
    const std::size_t split = run.out.find('\n');
    const nlohmann::json atTarget = nlohmann::json::parse(run.out.substr(0, split));
    EXPECT_EQ(atTarget["scene"], "Target");
    EXPECT_EQ(atTarget["state"]["AudioManager.playing"], nlohmann::json({"SoundTarget"}));
    const nlohmann::json state = nlohmann::json::parse(run.out.substr(split + 1));
    EXPECT_EQ(state["scene"], "NewGamePlay");
    EXPECT_EQ(state["state"]["AudioManager.playing"], nlohmann::json({"MusicGame"}));
    const std::vector<std::string> objects = state["objects"].get<std::vector<std::string>>();
    EXPECT_EQ(std::count(objects.begin(), objects.end(), "AudioManager"), 1) << "the level's own copy went";
    EXPECT_EQ(state["player"]["LevelCurent"], 82);
    const std::int64_t target = state["player"]["scoreTargetEndless"];
    // The target may vary within a range: 280912 to 285912, both ends included.
    EXPECT_GE(target, 275912 + 5000);
    EXPECT_LE(target, 275912 + 10000);
}

// However the game starts, it starts on the stored profile, with the stamina and bonus timer
// running, on the simulated clock's fixed day (so a second start that day pays no bonus).
TEST_F(DeveloperStartTest, EveryStartLoadsTheProfileAndRunsTheTimer)
{
    TempDirectory data;
    const std::string dataDir = " --data-dir '" + data.path().string() + "'";
    // The 42 diamonds are set before the frames run and the bonus of 20 comes on top, so the
    // profile is left with 62.
    const GameRun first = runGame("--headless" + dataDir, "pref set Diamond float 42\npref set Stamina int 7\nframes 2\n");
    ASSERT_EQ(first.status, 0) << first.err;
    // These starts follow one another on the same profile, so a bonus paid a second time would
    // show as 82.
    for (const char* start : {"", " --legacy", " --level 4"}) {
        SCOPED_TRACE(std::string("start:") + start);
        const GameRun run = runGame(std::string("--headless") + start + dataDir, "frames 2\ndump\n");
        ASSERT_EQ(run.status, 0) << run.err;
        const nlohmann::json state = nlohmann::json::parse(run.out);
        EXPECT_EQ(state["player"]["Diamond"], 42 + 20) << "the bonus of the first start only";
        EXPECT_EQ(state["player"]["_Stamina"], 7);
        EXPECT_NE(state["state"]["GameControl._instance"], nullptr);
        for (const nlohmann::json& pref : state["prefs"]) {
            if (pref["key"] == "TimeBonus") {
                EXPECT_EQ(pref["value"], "2025-01-06T00:00:00");
            }
        }
    }
    // This run comes last because the new day pays another 20 into the shared profile, taking it
    // from 62 to 82.
    const GameRun moved = runGame("--headless" + dataDir, "clock set 2030-05-05T10:00:00\nframes 2\ndump\n");
    const nlohmann::json state = nlohmann::json::parse(moved.out);
    EXPECT_EQ(state["player"]["Diamond"], 42 + 40) << "another day";
}

} // namespace
