#include "app/session/GameOptions.h"
#include "app/session/Startup.h"
#include "inhabitants/ItemManager.h"
#include "profile/Player.h"
#include "tests/support/RunGame.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WorldFixture.h"

#include "engine/prefs/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace {

class DeveloperStartTest : public WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        engine::PlayerPrefs::open(dir.file("prefs.sqlite"));
    }
    void TearDown() override
    {
        WorldFixture::TearDown();
        engine::PlayerPrefs::close();
    }
    TempDirectory dir;
};

TEST_F(DeveloperStartTest, TheLevelOptionTakesALevelNumber)
{
    EXPECT_EQ(GameOptions::parse({"--headless", "--level", "3"}).level, 3);
    EXPECT_EQ(GameOptions::parse({}).level, 0);
    for (const char* bad : {"0", "-2", "three", "4x", ""}) {
        EXPECT_THROW(GameOptions::parse({"--level", bad}), OptionsError) << bad;
    }
    EXPECT_THROW(GameOptions::parse({"--level"}), OptionsError);
}

TEST_F(DeveloperStartTest, StartingALevelGoesThroughItsTargetScreen)
{
    engine::Resources::setScenesFolder(std::string(HOOKSTONE_DATA_DIR "/scenes"));
    engine::PlayerPrefs::SetFloat("ScorePlayer", 2500);
    engine::PlayerPrefs::SetInt("NumBoom", 2);
    Startup::startLevel(*world, 3);
    EXPECT_EQ(Player::LevelCurent, 3);
    EXPECT_EQ(Player::scoreTargetEndless, 3996);
    EXPECT_EQ(Player::Score, 2500);
    EXPECT_EQ(Player::ScoreNew, 2500);
    EXPECT_EQ(ItemManager::num, 2);
    EXPECT_EQ(world->sceneName(), "Target");
    frames(130);
    EXPECT_EQ(world->sceneName(), "NewGamePlay");
}

TEST_F(DeveloperStartTest, TheRunnerStartsInTheLevelAskedFor)
{
    TempDirectory data;
    const GameRun run = runGame("--headless --level 82 --data-dir '" + data.path().string() + "'", "run 2.1\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json state = nlohmann::json::parse(run.out);
    EXPECT_EQ(state["scene"], "NewGamePlay");
    EXPECT_EQ(state["player"]["LevelCurent"], 82);
    const std::int64_t target = state["player"]["scoreTargetEndless"];
    EXPECT_GE(target, 275912 + 5000);
    EXPECT_LE(target, 275912 + 10000);
}

} // namespace
