/*
 * Checks how the player's static fields travel to and from the preference store: defaults on a
 * first load, the key and type each value is saved under, and what the conversion to float and
 * back does to large or odd numbers. Tests set a field, call its setter, then read the value back
 * through the getter or through a second connection that sees only committed data. Statics are
 * reset and a new store opened before each test, because the fields are global and would otherwise
 * leak between tests.
 */
#include "profile/Player.h"

#include "config/GameConfig.h"
#include "engine/core/StaticFields.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using engine::PlayerPrefs;
using engine::PreferenceStore;
using engine::PrefType;

namespace {

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::StaticFields::resetAll();
        PlayerPrefs::open(path);
    }
    // Runs before the fixture's members are destroyed, so the store is closed while its directory
    // object still exists.
    void TearDown() override { PlayerPrefs::close(); }

    // The file as a second connection sees it: only what has been committed.
    PreferenceStore committed() const { return PreferenceStore(path); }

    TempDirectory dir;
    // Depends on dir being declared first, since members are initialised in that order.
    std::string path = dir.file("prefs.sqlite");
};

TEST_F(PlayerTest, FreshInstallGetsTheDefaultsWrittenBack)
{
    Player::LoadInfoPlayer();

    EXPECT_EQ(Player::Diamond, 20);
    EXPECT_EQ(Player::Stamina(), 10);
    EXPECT_EQ(Player::LevelCurent, 0);
    EXPECT_EQ(Player::LevelHighest, 0);
    EXPECT_EQ(Player::scoreTargetEndless, 900);
    const PreferenceStore store = committed();
    EXPECT_EQ(store.getFloat("Diamond"), 20.0f);
    EXPECT_EQ(store.getInt("Stamina"), 10);
    // Unlike gems and stamina, a missing level number gets its 0 in memory only; loading creates
    // no key for it.
    EXPECT_FALSE(store.hasKey("LevelCurentKey"));
    EXPECT_FALSE(store.hasKey("LevelHighestKey"));
}

TEST_F(PlayerTest, ExistingProfileIsLoadedWithoutMoney)
{
    // The fraction is dropped on loading, not rounded: 35.9 gives 35.
    PlayerPrefs::SetFloat("Diamond", 35.9f);
    PlayerPrefs::SetInt("Stamina", 4);
    PlayerPrefs::SetInt("LevelCurentKey", 7);
    PlayerPrefs::SetInt("LevelHighestKey", 6);
    // Stored so that a load which did read the money would show up as a Score of 1000 instead of
    // 0.
    PlayerPrefs::SetFloat("ScorePlayer", 1000.0f);

    Player::LoadInfoPlayer();

    EXPECT_EQ(Player::Diamond, 35);
    EXPECT_EQ(Player::Stamina(), 4);
    EXPECT_EQ(Player::LevelCurent, 7);
    EXPECT_EQ(Player::LevelHighest, 6);
    EXPECT_EQ(Player::Score, 0) << "the main menu loads the money";
}

TEST_F(PlayerTest, LegacyIntegerGemsAreNotTheCurrentProfiles)
{
    PlayerPrefs::SetInt("Diamond", 10); // what the legacy menu writes

    Player::LoadInfoPlayer();

    EXPECT_EQ(Player::Diamond, 20);
    const PreferenceStore store = committed();
    // The store keeps an int and a float under the same name as separate values. The float lookup
    // therefore finds nothing, falls back to 20 and writes that, while the int 10 survives.
    EXPECT_EQ(store.getFloat("Diamond"), 20.0f);
    EXPECT_EQ(store.getInt("Diamond"), 10) << "the legacy value is left alone";
}

// The stored names are the contract with every saved profile: a renamed key would orphan them.
// (The other keys are held to their names where they are used: "ScoreEndless" below, "SaveMe"
// by the lose popup, "Sound" and "Music" by the audio manager, "Achievement..." by the achievements.)
TEST_F(PlayerTest, EverySetterCommitsAndItsGetterReadsItBack)
{
    // One saved value: how to set and store it, how to read it back, and the name and type it must
    // be stored under.
    struct Case {
        const char* key;
        std::function<void()> set;
        std::function<std::int64_t()> get;
        std::int64_t expected;
        PrefType type;
    };
    const std::vector<Case> cases = {
        {"Diamond", [] { Player::Diamond = 123; Player::SetDiamond(); }, Player::GetDiamond, 123, PrefType::Float},
        {"Stamina", [] { Player::Stamina(7); Player::SetStamina(); }, Player::GetStamina, 7, PrefType::Int},
        {"ScorePlayer", [] { Player::Score = 4567; Player::SetScore(); }, Player::GetScore, 4567, PrefType::Float},
        {"ScoreHighestKey", [] { Player::ScoreHighest = 8910; Player::SetScoreHighest(); }, Player::GetScoreHighest,
         8910, PrefType::Float},
        {"LevelCurentKey", [] { Player::LevelCurent = 12; Player::SetLevelCurent(); }, Player::GetLevelCurent, 12,
         PrefType::Int},
        {"LevelHighestKey", [] { Player::LevelHighest = 11; Player::SetLevelHighest(); }, Player::GetLevelHighest,
         11, PrefType::Int},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.set();
        EXPECT_EQ(c.get(), c.expected);
        const PreferenceStore store = committed();
        // The type is part of the check, as a value saved under the right name but the wrong type
        // would be missed by later loads. It is an ASSERT because the read below means nothing
        // without the key.
        ASSERT_TRUE(store.hasKey(c.key, c.type));
        EXPECT_EQ(c.type == PrefType::Float ? static_cast<std::int64_t>(store.getFloat(c.key)) : store.getInt(c.key),
                  c.expected);
    }
}

TEST_F(PlayerTest, SpendingMoreGemsThanHeldStoresTheNegativeBalance)
{
    Player::Diamond = 3;
    // The argument is added to the balance before storing, with no floor at zero: 3 - 5 = -2.
    Player::SetDiamond(-5);
    EXPECT_EQ(Player::Diamond, -2);
    EXPECT_EQ(committed().getFloat("Diamond"), -2.0f);
}

TEST_F(PlayerTest, AddingStaminaGoesThroughTheProperty)
{
    Player::Stamina(4);
    // Adds to the current value and commits the sum: 4 + 3 = 7.
    Player::SetStamina(3);
    EXPECT_EQ(Player::_Stamina, 7);
    EXPECT_EQ(committed().getInt("Stamina"), 7);
}

TEST_F(PlayerTest, MoneyIsStoredWithFloatPrecision)
{
    // A float has 24 significant bits, so whole numbers are exact only up to 16777216 (2^24).
    // 16777217 lies halfway between two floats and rounds to the even one, 16777216. Near
    // 123456789 floats are 8 apart, and the nearest is 123456792.
    const std::vector<std::pair<std::int64_t, std::int64_t>> cases = {
        {100, 100},
        {16777216, 16777216},
        {16777217, 16777216},
        {123456789, 123456792},
    };
    for (const auto& [money, readBack] : cases) {
        Player::Score = money;
        Player::SetScore();
        EXPECT_EQ(Player::GetScore(), readBack) << money;
    }
}

TEST_F(PlayerTest, StoredFloatsAreTruncatedTowardZero)
{
    // Truncation takes -2.7 to -2, not -3. Values beyond the 64-bit range stop at its limits and
    // NaN becomes 0; a bare cast of these would be undefined behaviour in C++.
    const std::vector<std::pair<float, std::int64_t>> cases = {
        {20.9f, 20},
        {-2.7f, -2},
        {1e30f, std::numeric_limits<std::int64_t>::max()},
        {-1e30f, std::numeric_limits<std::int64_t>::min()},
        {std::nanf(""), 0},
    };
    for (const auto& [stored, gems] : cases) {
        PlayerPrefs::SetFloat("Diamond", stored);
        EXPECT_EQ(Player::GetDiamond(), gems) << stored;
    }
}

TEST_F(PlayerTest, ScoreEndlessStartsFromZeroAndAccumulates)
{
    // With no key stored the sum starts from 0, not from the 900 the field holds after a reset: 0
    // + 6000 = 6000, then 6000 + 7000 = 13000.
    Player::setScoreEndless(6000);
    EXPECT_EQ(Player::scoreTargetEndless, 6000);
    EXPECT_TRUE(PlayerPrefs::HasKey("ScoreEndless", PrefType::Int));

    Player::setScoreEndless(7000);
    EXPECT_EQ(Player::scoreTargetEndless, 13000);
    EXPECT_EQ(PlayerPrefs::GetInt("ScoreEndless"), 13000);
}

TEST_F(PlayerTest, IncreaseMoneyCatchesUpWithTheRunningMoney)
{
    Player::ScoreNew = 750;
    Player::isIncrease = true;
    // A single call brings Score from 0 to ScoreNew and clears the flag.
    Player::IncreaseMoney();
    EXPECT_EQ(Player::Score, 750);
    EXPECT_FALSE(Player::isIncrease);
}

TEST_F(PlayerTest, RunnerSeesAndSetsTheProfile)
{
    EXPECT_EQ(engine::StaticFields::set("Player.Stamina", "7"), "");
    EXPECT_EQ(engine::StaticFields::set("Player.LevelCurent", "7"), "");
    // Text that is not a number is refused with a message, and the earlier 7 stays in place.
    EXPECT_NE(engine::StaticFields::set("Player.Stamina", "lots"), "");
    EXPECT_EQ(Player::_Stamina, 7);
    EXPECT_EQ(Player::LevelCurent, 7);
    const nlohmann::json dump = engine::StaticFields::dump();
    // The property and its backing field are listed separately and must agree.
    EXPECT_EQ(dump.at("Player.Stamina"), 7);
    EXPECT_EQ(dump.at("Player._Stamina"), 7);
    EXPECT_EQ(dump.at("Player.scoreTargetEndless"), 900);

    // Moved off its default first, so that the 900 below proves the reset restored it.
    Player::scoreTargetEndless = 5;
    engine::StaticFields::resetAll();
    EXPECT_EQ(Player::_Stamina, 0);
    EXPECT_EQ(Player::LevelCurent, 0);
    EXPECT_EQ(Player::scoreTargetEndless, 900);
}

} // namespace
