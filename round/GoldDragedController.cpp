/*
 * Places a marker each frame at a height worked out afresh from the player's money, target and
 * level.
 */
#include "round/GoldDragedController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "profile/Player.h"

namespace {
constexpr float kX = -1.1f;
constexpr float kRise = 0.38f;

// Levels 31 to 60, and the endless levels that reuse their layouts, have a taller HUD.
float topFor(int level)
{
    if (level >= 31 && level <= 60) return 1.6f;
    // Level 86 gives 26, which is layout 31, the first tall one.
    if (level > 60 && (level - 60) % 55 > 25) return 1.6f;
    return 1.4f;
}
} // namespace

float GoldDragedController::height(long long score, long long target, int level)
{
    const float top = topFor(level);
    // Whole percent, rounded down: 250 of 500 gives 50, so with top 1.4 the height is 1.02 + 0.19
    // = 1.21. Without a positive target the marker stands at the top.
    const long long p = target > 0 ? score * 100 / target : 100;
    if (p >= 100) return top;
    return (top - kRise) + static_cast<float>(p) * kRise / 100.0f;
}

void GoldDragedController::Update()
{
    transform().setPosition({kX, height(Player::Score, Player::scoreTargetEndless, Player::LevelCurent), 0});
}

namespace {
const engine::ComponentRegistration<GoldDragedController> registration("GoldDragedController");
}
