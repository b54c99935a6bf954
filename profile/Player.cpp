/*
 * Holds the player's figures in static fields and copies them to and from PlayerPrefs under the
 * GameConfig keys. Setters without an argument write the field as it stands, those with one add to
 * it first, and the getters return the stored value without touching the field. Stamina also
 * passes through a property whose hook is told of each value set. The end of the file registers
 * the fields by name, with a separate entry for the stamina property.
 */
#include "profile/Player.h"

#include "config/GameConfig.h"
#include "engine/core/StaticFields.h"
#include "engine/prefs/PlayerPrefs.h"

#include <cmath>
#include <limits>

using engine::PlayerPrefs;
using engine::PrefType;

std::int64_t Player::Diamond = 0;
std::int32_t Player::_Stamina = 0;
std::int64_t Player::Score = 0;
std::int64_t Player::ScoreHighest = 0;
bool Player::isIncrease = false;
std::int64_t Player::ScoreNew = 0;
std::int64_t Player::scoreTargetEndless = 900;
std::int32_t Player::LevelCurent = 0;
std::int32_t Player::LevelHighest = 0;

namespace {

// Truncates toward zero. A float beyond the 64-bit range (only an edited file holds one)
// saturates, and NaN reads as 0, instead of being undefined.
std::int64_t truncateToInt64(float value)
{
    // 2^63 is exact as a float, while the largest 64-bit integer, 2^63 - 1, is not, so the
    // comparison uses the power of two.
    const float limit = 0x1p63f;
    if (std::isnan(value)) {
        return 0;
    }
    // 2^63 itself no longer fits, hence >=; -2^63 does fit, hence the strict < below.
    if (value >= limit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value < -limit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(value);
}

void storeFloat(const std::string& key, std::int64_t value)
{
    // The conversion rounds large amounts: 16,777,217 is stored as 16,777,216.
    PlayerPrefs::SetFloat(key, static_cast<float>(value));
    PlayerPrefs::Save();
}

void storeInt(const std::string& key, std::int32_t value)
{
    PlayerPrefs::SetInt(key, value);
    PlayerPrefs::Save();
}

std::int64_t loadFloat(const std::string& key) { return truncateToInt64(PlayerPrefs::GetFloat(key)); }

} // namespace

std::int32_t Player::Stamina() { return _Stamina; }

void Player::Stamina(std::int32_t value)
{
    // Stored before the hook is called, so a hook that reads Stamina() sees the new value.
    _Stamina = value;
    // The hook is empty until one is installed, and calling an empty std::function throws.
    if (onStamina()) onStamina()(value);
}

std::function<void(std::int32_t)>& Player::onStamina()
{
    // A local static is made on first use, so the hook can be installed during another file's
    // static initialisation, whatever the order.
    static std::function<void(std::int32_t)> hook;
    return hook;
}

void Player::LoadInfoPlayer()
{
    // The legacy screens keep an int "Diamond"; only the float one is this profile's.
    if (PlayerPrefs::HasKey(GameConfig::KeyPrefDiamond, PrefType::Float)) {
        Diamond = GetDiamond();
    } else {
        Diamond = GameConfig::DiamonDefault;
        SetDiamond();
    }
    if (PlayerPrefs::HasKey(GameConfig::KeyPrefStamina, PrefType::Int)) {
        // Goes through the property, so a hook installed before loading hears the loaded value.
        Stamina(GetStamina());
    } else {
        Stamina(GameConfig::StaminaDefault);
        SetStamina();
    }
    // Without a stored level the field keeps its present value and nothing is written.
    if (PlayerPrefs::HasKey(GameConfig::KeyPrefLevelCurent, PrefType::Int)) {
        LevelCurent = GetLevelCurent();
    }
    if (PlayerPrefs::HasKey(GameConfig::KeyPrefLevelHighest, PrefType::Int)) {
        LevelHighest = GetLevelHighest();
    }
}

void Player::SetDiamond() { storeFloat(GameConfig::KeyPrefDiamond, Diamond); }

void Player::SetDiamond(int diamond)
{
    // Adds to the field in memory, not to the stored amount: with 10 gems, SetDiamond(-3) leaves 7
    // and stores 7.
    Diamond += diamond;
    SetDiamond();
}

void Player::SetStamina() { storeInt(GameConfig::KeyPrefStamina, Stamina()); }

void Player::SetStamina(int stamina)
{
    // The hook runs here, before the new value is written to the store.
    Stamina(Stamina() + stamina);
    SetStamina();
}

void Player::SetScore() { storeFloat(GameConfig::KeyPrefScore, Score); }
void Player::SetScoreHighest() { storeFloat(GameConfig::KeyPrefScoreHighest, ScoreHighest); }
void Player::SetLevelCurent() { storeInt(GameConfig::KeyPrefLevelCurent, LevelCurent); }
void Player::SetLevelHighest() { storeInt(GameConfig::KeyPrefLevelHighest, LevelHighest); }

std::int64_t Player::GetDiamond() { return loadFloat(GameConfig::KeyPrefDiamond); }
std::int32_t Player::GetStamina() { return PlayerPrefs::GetInt(GameConfig::KeyPrefStamina); }
std::int64_t Player::GetScore() { return loadFloat(GameConfig::KeyPrefScore); }
std::int64_t Player::GetScoreHighest() { return loadFloat(GameConfig::KeyPrefScoreHighest); }
std::int32_t Player::GetLevelCurent() { return PlayerPrefs::GetInt(GameConfig::KeyPrefLevelCurent); }
std::int32_t Player::GetLevelHighest() { return PlayerPrefs::GetInt(GameConfig::KeyPrefLevelHighest); }

void Player::IncreaseMoney()
{
    // Takes over the whole running total rather than one pop-up's share, so calling it twice
    // changes nothing more.
    Score = ScoreNew;
    isIncrease = false;
}

void Player::setScoreEndless(int points)
{
    // Builds on the stored target, not on the field: with 60000 stored, 7000 points make 67000 in
    // both places.
    scoreTargetEndless = static_cast<std::int64_t>(PlayerPrefs::GetInt(GameConfig::KeyPrefScoreEndLess)) + points;
    PlayerPrefs::SetInt(GameConfig::KeyPrefScoreEndLess, static_cast<int>(scoreTargetEndless));
}

namespace {

// "Player.Stamina" shows and sets the property, so a runner `set` starts or stops
// regeneration as the game would; "Player._Stamina" is the plain field and resets it.
engine::StaticFields::Entry staminaProperty()
{
    engine::StaticFields::Entry entry;
    entry.read = [] { return nlohmann::json(Player::Stamina()); };
    // Tries the text without setting anything; the result is the parser's error message, empty
    // when the text is good.
    entry.check = [](const std::string& text) {
        std::int32_t value = 0;
        return engine::detail::parseField(text, value);
    };
    entry.write = [](const std::string& text) {
        std::int32_t value = 0;
        std::string error = engine::detail::parseField(text, value);
        // A text that does not parse leaves the stamina and the hook untouched.
        if (error.empty()) Player::Stamina(value);
        return error;
    };
    // Does nothing, because `_Stamina` has its own entry that resets the same value.
    entry.reset = [] {};
    return entry;
}

const engine::StaticFieldRegistration registration{
    {"Player.Diamond", &Player::Diamond},
    {"Player._Stamina", &Player::_Stamina},
    {"Player.Score", &Player::Score},
    {"Player.ScoreHighest", &Player::ScoreHighest},
    {"Player.isIncrease", &Player::isIncrease},
    {"Player.ScoreNew", &Player::ScoreNew},
    {"Player.scoreTargetEndless", &Player::scoreTargetEndless},
    {"Player.LevelCurent", &Player::LevelCurent},
    {"Player.LevelHighest", &Player::LevelHighest},
};

// The comma expression runs add during static initialisation; `true` merely gives the constant a
// value.
const bool staminaRegistered = (engine::StaticFields::add("Player.Stamina", staminaProperty()), true);

} // namespace
