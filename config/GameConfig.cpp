/*
 * Defines the values of GameConfig's static members, then registers the single numbers and the
 * preference keys by name. The registration holds the members' addresses and stands last: statics
 * in one source file are initialised in the order they are defined, so the strings are built
 * before it runs. That order doesn't reach across source files, so another file's static
 * initialiser can't count on the strings and maps here being ready.
 */
#include "config/GameConfig.h"

#include "engine/core/StaticFields.h"

const int GameConfig::LimitStamina = 10;
const float GameConfig::TimeShowOrHidePopup = 0.3f;
const int GameConfig::DiamonDefault = 20;
// Not derived from LimitStamina, though both are 10: changing one leaves the other as it is.
const int GameConfig::StaminaDefault = 10;
const int GameConfig::StaminaTime = 300;
// These strings name stored values. Changing one, even to mend a spelling such as
// "LevelCurentKey", makes the value saved under the old key unreachable.
const std::string GameConfig::KeyPrefDiamond = "Diamond";
const std::string GameConfig::KeyPrefStamina = "Stamina";
const std::string GameConfig::KeyPrefScore = "ScorePlayer";
const std::string GameConfig::KeyPrefScoreEndLess = "ScoreEndless";
const std::string GameConfig::KeyPrefLevelCurent = "LevelCurentKey";
const std::string GameConfig::KeyPrefLevelHighest = "LevelHighestKey";
const std::string GameConfig::KeyPrefScoreHighest = "ScoreHighestKey";
// Only a prefix: an enumerator's name is appended, giving keys such as "AchievementLevel_15".
const std::string GameConfig::KeyPrefAchievement = "Achievement";
const std::string GameConfig::KeyPrefSound = "Sound";
const std::string GameConfig::KeyPrefMusic = "Music";
const std::string GameConfig::KeyPrefSaveMe = "SaveMe";

// Level n reads index n - 1: level 1 asks for 900 at index 0, level 81 for 275912 at index 80, and
// index 81 is out of range. The values rise throughout, and a level's own share is the difference
// from the one before, so level 2 adds 1992 - 900 = 1092. Dropping an entry still compiles and
// leaves a 0 at the end.
const std::array<std::int64_t, 81> GameConfig::listTarget = {
    900,    1992,   3996,   7986,   10336,  13400,  15555,  19108,  24066,  // 1-9
    26490,  28860,  37945,  40810,  44766,  48168,  52742,  54000,  55684,  // 10-18
    58632,  65244,  69494,  71944,  73950,  80988,  83780,  87333,  89830,  // 19-27
    91814,  98190,  100000, 105244, 107374, 108866, 110355, 112404, 121196, // 28-36
    122624, 124576, 128250, 132144, 136136, 138100, 139999, 144760, 147120, // 37-45
    152120, 152325, 153120, 154728, 156410, 159968, 161626, 166145, 170110, // 46-54
    173711, 178310, 180515, 181760, 184999, 187960, 192490, 196264, 199810, // 55-63
    203772, 206122, 210076, 221178, 223028, 225970, 229100, 232208, 233750, // 64-72
    235800, 239309, 249412, 254666, 257112, 258120, 268562, 270366, 275912, // 73-81
};

// The position is not the enum value: bomb is 3 but stands at index 0, and stone is 1 but stands
// at index 7. ItemType::none is left out.
const std::array<ItemType, 9> GameConfig::Listitem = {
    ItemType::bomb,   ItemType::clock,   ItemType::diamond, ItemType::luckyflower, ItemType::snowmagic,
    ItemType::magnet, ItemType::spinack, ItemType::stone,   ItemType::superclaw,
};

// Iterating this map follows the enum values, stone first, so take the handbook's order from
// Listitem. ItemType::none has no entry, and at() throws for it.
const std::map<ItemType, std::string> GameConfig::ListNameItems = {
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

// Has the same nine keys as ListNameItems. Figures such as 15s and 3 times are plain text, tied to
// no constant here.
const std::map<ItemType, std::string> GameConfig::ListInfoHandBook = {
    {ItemType::bomb, "When you grab heavy items, you can tap on the screen to blow it up. Valid for all time."},
    {ItemType::clock, "Increase time in next level by 15s."},
    {ItemType::diamond, "Increase diamond's value. Only works next level."},
    {ItemType::luckyflower,
     "Increase opportunities to get things have value from \"?\" pocket. Only works next level."},
    {ItemType::snowmagic, "Diamond Bat will be frozen immediately. Only works next level."},
    {ItemType::magnet, "Magnet devil recedes from the hook. Only works next level."},
    {ItemType::spinack, "The miner will reel up objects a little faster on the next level. Valid for one level."},
    {ItemType::stone, "Increase stone's value by 3 times. Only works next level."},
    {ItemType::superclaw, "Create the streak of light from hook to the ground. Only works next level."},
};

// Read-only in the runner's dump; the long tables are left out of it.
static const engine::StaticFieldRegistration registration{
    {"GameConfig.LimitStamina", &GameConfig::LimitStamina},
    {"GameConfig.TimeShowOrHidePopup", &GameConfig::TimeShowOrHidePopup},
    {"GameConfig.DiamonDefault", &GameConfig::DiamonDefault},
    {"GameConfig.StaminaDefault", &GameConfig::StaminaDefault},
    {"GameConfig.StaminaTime", &GameConfig::StaminaTime},
    {"GameConfig.KeyPrefDiamond", &GameConfig::KeyPrefDiamond},
    {"GameConfig.KeyPrefStamina", &GameConfig::KeyPrefStamina},
    {"GameConfig.KeyPrefScore", &GameConfig::KeyPrefScore},
    {"GameConfig.KeyPrefScoreEndLess", &GameConfig::KeyPrefScoreEndLess},
    {"GameConfig.KeyPrefLevelCurent", &GameConfig::KeyPrefLevelCurent},
    {"GameConfig.KeyPrefLevelHighest", &GameConfig::KeyPrefLevelHighest},
    {"GameConfig.KeyPrefScoreHighest", &GameConfig::KeyPrefScoreHighest},
    {"GameConfig.KeyPrefAchievement", &GameConfig::KeyPrefAchievement},
    {"GameConfig.KeyPrefSound", &GameConfig::KeyPrefSound},
    {"GameConfig.KeyPrefMusic", &GameConfig::KeyPrefMusic},
    {"GameConfig.KeyPrefSaveMe", &GameConfig::KeyPrefSaveMe},
};
