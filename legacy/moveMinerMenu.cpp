/*
 * Walks a menu miner left at a steady speed and swaps him for the climbing prefab when he hits
 * something. The swap destroys this object, so the number of collisions lives in the static `dem`,
 * which carries over from one miner to the next.
 */
#include "legacy/moveMinerMenu.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/StaticFields.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "legacy/MenuController.h"

int moveMinerMenu::dem = 0;

void moveMinerMenu::declareFields(engine::Fields& fields) { fields("climb", climb); }

void moveMinerMenu::Update()
{
    // The miner stands still while the achievement flag is set.
    if (MenuController::isArchievement) return;
    transform().translate({-speed * engine::Time::deltaTime(), 0.0f, 0.0f}, engine::Space::World);
}

void moveMinerMenu::OnCollisionEnter2D(const engine::Collision2D&)
{
    // Counted before the test: collisions 1 and 2 swap the miner, 3 leaves him as he is, and 4
    // onwards would swap again.
    if (++dem == 3) return;
    engine::World& world = gameObject().world();
    // The position is read while this object still exists, so the climber appears exactly where
    // the miner stood.
    world.instantiate(climb, transform().position());
    world.destroy(&gameObject());
}

namespace {
const engine::ComponentRegistration<moveMinerMenu> registration("moveMinerMenu");
const engine::StaticFieldRegistration statics{{"moveMinerMenu.dem", &moveMinerMenu::dem}};
} // namespace
