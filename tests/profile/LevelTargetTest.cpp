/*
 * Checks how a level number becomes a score target: a fixed one up to level 81, then from 82 on
 * the stored target plus a random step of 5000 to 10000. Statics, random seed and preferences
 * start afresh for each test, so no target carries over.
 */
#include "profile/LevelTarget.h"

#include "config/GameConfig.h"
#include "engine/core/Random.h"
#include "engine/core/StaticFields.h"
#include "engine/prefs/PlayerPrefs.h"
#include "profile/Player.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::PlayerPrefs;
using engine::PreferenceStore;

namespace {

class LevelTargetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::StaticFields::resetAll();
        engine::Random::seed(7);
        PlayerPrefs::open(path);
    }
    void TearDown() override { PlayerPrefs::close(); }

    TempDirectory dir;
    // Must stay declared after dir, which it is built from: members are initialised in declaration
    // order.
    std::string path = dir.file("prefs.sqlite");
};

TEST_F(LevelTargetTest, TableLevelsTakeTheirTarget)
{
    const std::vector<std::pair<int, std::int64_t>> cases = {
        {0, 900}, // a new profile's level number, before the menu advances it
        {1, 900},
        {45, 147120},
        {81, 275912},
    };
    for (const auto& [level, target] : cases) {
        // Levels 0 and 1 both expect 900, so without this reset a Select that wrote nothing could
        // still pass.
        Player::scoreTargetEndless = -1;
        EXPECT_EQ(LevelTarget::Select(level), target) << "level " << level;
        EXPECT_EQ(Player::scoreTargetEndless, target);
    }
    EXPECT_FALSE(PlayerPrefs::HasKey(GameConfig::KeyPrefScoreEndLess));
}

TEST_F(LevelTargetTest, FirstEndlessLevelStartsFromTheLastTableTargetAndCommits)
{
    const std::int64_t target = LevelTarget::Select(82);
    // With nothing stored the base is level 81's target: 275912 + 5000 = 280912 and 275912 + 10000
    // = 285912.
    EXPECT_GE(target, 280912);
    EXPECT_LE(target, 285912);
    EXPECT_EQ(Player::scoreTargetEndless, target);
    EXPECT_EQ(PreferenceStore(path).getInt(GameConfig::KeyPrefScoreEndLess), target) << "committed at once";
}

TEST_F(LevelTargetTest, LaterEndlessLevelsBuildOnTheStoredTarget)
{
    PlayerPrefs::SetInt(GameConfig::KeyPrefScoreEndLess, 500000);
    const std::int64_t first = LevelTarget::Select(83);
    EXPECT_GE(first, 505000);
    EXPECT_LE(first, 510000);
    EXPECT_EQ(PlayerPrefs::GetInt(GameConfig::KeyPrefScoreEndLess), first);

    const std::int64_t second = LevelTarget::Select(84);
    EXPECT_GE(second - first, 5000);
    EXPECT_LE(second - first, 10000);
}

TEST_F(LevelTargetTest, EndlessStepReachesBothEndsOfItsRange)
{
    int lowest = 1 << 30;
    int highest = 0;
    for (int i = 0; i < 60000; ++i) {
        // A stored base of 0 makes the returned target the step itself. If the 5001 possible steps
        // are equally likely, 60000 draws hit each about 12 times, so both ends should turn up.
        PlayerPrefs::SetInt(GameConfig::KeyPrefScoreEndLess, 0);
        const int step = static_cast<int>(LevelTarget::Select(100));
        lowest = std::min(lowest, step);
        highest = std::max(highest, step);
    }
    EXPECT_EQ(lowest, 5000);
    EXPECT_EQ(highest, 10000);
}

} // namespace
