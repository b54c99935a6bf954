#include "profile/LevelTarget.h"

#include "config/GameConfig.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "profile/Player.h"

#include <algorithm>

namespace {
// Inclusive bounds of the endless increase; whole-number ranges are half-open.
const int kEndlessStepMin = 5000;
const int kEndlessStepMax = 10000;

int endlessStep() { return engine::Random::range(kEndlessStepMin, kEndlessStepMax + 1); }
} // namespace

std::int64_t LevelTarget::Select(int level)
{
    using engine::PlayerPrefs;
    const int lastTableLevel = static_cast<int>(GameConfig::listTarget.size());
    if (level <= lastTableLevel) {
        // A new profile is at level 0 until the menu advances it; it plays level 1.
        Player::scoreTargetEndless = GameConfig::listTarget[std::max(level, 1) - 1];
    } else if (PlayerPrefs::HasKey(GameConfig::KeyPrefScoreEndLess, engine::PrefType::Int)) {
        Player::setScoreEndless(endlessStep());
    } else {
        Player::scoreTargetEndless = GameConfig::listTarget.back() + endlessStep();
        PlayerPrefs::SetInt(GameConfig::KeyPrefScoreEndLess, static_cast<int>(Player::scoreTargetEndless));
        PlayerPrefs::Save();
    }
    return Player::scoreTargetEndless;
}
