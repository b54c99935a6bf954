/*
 * Holds the level targets, copied from GameConfig into whole numbers during static initialization,
 * and an endless target backed by PlayerPrefs.
 */
#include "legacy/Score.h"

#include "config/GameConfig.h"
#include "engine/core/StaticFields.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {
std::array<int, 81> targetsOfConfig()
{
    std::array<int, 81> targets{};
    for (std::size_t i = 0; i < targets.size(); ++i) targets[i] = static_cast<int>(GameConfig::listTarget[i]);
    return targets;
}
} // namespace

std::array<int, 81> Score::listTarget = targetsOfConfig();
int Score::scoreTargetEndless = 900;

void Score::setScoreEndless(int points)
{
    // The sum builds on the stored value and not on the current static: 500 stored plus 200 gives
    // 700, whatever scoreTargetEndless held.
    scoreTargetEndless = engine::PlayerPrefs::GetInt("ScoreEndless") + points;
    engine::PlayerPrefs::SetInt("ScoreEndless", scoreTargetEndless);
}

namespace {
const engine::StaticFieldRegistration statics{{"Score.scoreTargetEndless", &Score::scoreTargetEndless}};
} // namespace
