/*
 * Counts frame time from zero and, once two seconds are reached, loads the scene that follows the
 * target screen. The menu has already raised LevelCurent by then, so 1 means the first level is
 * about to begin.
 */
#include "frontend/Loading.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "frontend/LegacyScreens.h"
#include "profile/Player.h"

void Loading::declareFields(engine::Fields& fields) { fields("t", t); }

void Loading::Start() { t = 0.0f; }

void Loading::Update()
{
    t += engine::Time::deltaTime();
    if (t < showSeconds) return;
    // Coming from the legacy screens, the level is the legacy one.
    gameObject().world().loadScene(Player::LevelCurent == 1 ? "openGame" : LegacyScreens::installed().levelScene());
}

namespace {
const engine::ComponentRegistration<Loading> registration("Loading");
} // namespace
