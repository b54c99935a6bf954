/*
 * Decides once, in Start, whether the label stays: an object outside a reward row is left alone,
 * an earned row loses its label, and the others show the current level against the one needed.
 */
#include "legacy/PassLevelRate.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "legacy/LegacyReward.h"
#include "profile/Player.h"

#include <string_view>

void PassLevelRate::Start()
{
    const LegacyReward* reward = LegacyReward::rowOf(gameObject());
    if (reward == nullptr) return;
    engine::World& world = gameObject().world();
    // This row has no level fraction to show; its label goes as soon as "LevelHighest" is above 0.
    if (std::string_view(reward->name) == "explorer") {
        if (engine::PlayerPrefs::GetInt("LevelHighest") > 0) world.destroy(&gameObject());
        return;
    }
    if (reward->earned()) {
        world.destroy(&gameObject());
        return;
    }
    if (auto* label = gameObject().getComponent<engine::Text>())
        label->setText(std::to_string(Player::LevelCurent) + "/" + std::to_string(reward->levelNeeded));
}

namespace {
const engine::ComponentRegistration<PassLevelRate> registration("PassLevelRate");
} // namespace
