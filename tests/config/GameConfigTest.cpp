/*
 * Pins the constant tables of the game's configuration to literals: the money targets of the
 * levels, the handbook's items with their names, the achievement keys, and the constants reached
 * by name. The tests share no state and run in any order. A deliberate change to one of these
 * tables needs the literal here changed with it. The last test goes through engine::StaticFields,
 * which addresses a constant by a text such as "GameConfig.LimitStamina".
 */
#include "config/AchievementType.h"
#include "config/GameConfig.h"
#include "engine/core/StaticFields.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(GameConfigTest, LevelTargetsAreTheCumulativeTable)
{
    const auto& targets = GameConfig::listTarget;
    EXPECT_EQ(targets.front(), 900);
    EXPECT_EQ(targets.back(), 275912);
    // Levels count from 1 and the table from 0, so level 9 is read at index 8.
    const std::vector<std::pair<int, std::int64_t>> lastOfEachRow = {
        {9, 24066}, {18, 55684}, {27, 89830}, {36, 121196}, {45, 147120}, {54, 170110}, {63, 199810}, {72, 233750},
    };
    for (const auto& [level, target] : lastOfEachRow) {
        EXPECT_EQ(targets[level - 1], target) << "level " << level;
    }
    for (std::size_t i = 1; i < targets.size(); ++i) {
        EXPECT_LT(targets[i - 1], targets[i]) << "money carries over, so level " << i + 1 << " asks for more";
    }
}

TEST(GameConfigTest, HandbookListsEveryItemButNoneInItsOrder)
{
    // The order counts as well as the content, because the loop compares position by position.
    const std::vector<std::pair<ItemType, std::string>> expected = {
        {ItemType::bomb, "Bomb"},
        {ItemType::clock, "Clock"},
        {ItemType::diamond, "Diamond Polish Water"},
        {ItemType::luckyflower, "Lucky Clover"},
        {ItemType::snowmagic, "Snow Magic"},
        {ItemType::magnet, "Lonely Magnet"},
        {ItemType::spinack, "Spinach"},
        {ItemType::stone, "Rock Polish Water"},
        {ItemType::superclaw, "Super Claw"},
    };
    ASSERT_EQ(GameConfig::Listitem.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [item, name] = expected[i];
        EXPECT_EQ(GameConfig::Listitem[i], item) << "position " << i;
        EXPECT_EQ(GameConfig::ListNameItems.at(item), name);
        EXPECT_EQ(GameConfig::ListInfoHandBook.count(item), 1u) << name;
    }
    EXPECT_EQ(GameConfig::ListNameItems.count(ItemType::none), 0u);
    EXPECT_EQ(GameConfig::ListInfoHandBook.count(ItemType::none), 0u);
    EXPECT_EQ(GameConfig::ListInfoHandBook.at(ItemType::luckyflower),
              "Increase opportunities to get things have value from \"?\" pocket. Only works next level.");
}

TEST(GameConfigTest, AchievementKeysUseTheEnumeratorName)
{
    const std::vector<std::pair<AchievementType, std::string>> achievements = {
        {AchievementType::Level_1, "Level_1"},   {AchievementType::Level_15, "Level_15"},
        {AchievementType::Level_30, "Level_30"}, {AchievementType::Level_45, "Level_45"},
        {AchievementType::Level_60, "Level_60"}, {AchievementType::Level_80, "Level_80"},
        {AchievementType::Level_100, "Level_100"},
    };
    for (const auto& [type, name] : achievements) {
        EXPECT_EQ(AchievementTypeName(type), name);
        // substr(6) drops "Level_", so "Level_15" leaves "15" and must equal the enumerator's
        // number.
        EXPECT_EQ(static_cast<int>(type), std::stoi(name.substr(6))) << "the value is the level it asks for";
    }
    EXPECT_EQ(GameConfig::KeyPrefAchievement + std::string(AchievementTypeName(AchievementType::Level_15)),
              "AchievementLevel_15");
    // 2 lies between Level_1 and Level_15 and belongs to no enumerator, so the name comes back
    // empty.
    EXPECT_EQ(AchievementTypeName(static_cast<AchievementType>(2)), "");
}

TEST(GameConfigTest, RunnerSeesConstantsButCannotSetThem)
{
    // A non-empty answer is the refusal; the next line makes sure the value stayed 10 and did not
    // become 3.
    EXPECT_NE(engine::StaticFields::set("GameConfig.LimitStamina", "3"), "");
    EXPECT_EQ(GameConfig::LimitStamina, 10);
    const nlohmann::json dump = engine::StaticFields::dump();
    EXPECT_EQ(dump.at("GameConfig.KeyPrefSaveMe"), "SaveMe");
    EXPECT_FLOAT_EQ(dump.at("GameConfig.TimeShowOrHidePopup").get<float>(), 0.3f);
}

} // namespace
