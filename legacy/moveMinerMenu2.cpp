/*
 * Moves a waiting miner left once the static `isDown` is set, and replaces him with the `tut`
 * prefab when he reaches `handOverX`. The flag is shared by the whole class and is cleared at the
 * handover.
 */
#include "legacy/moveMinerMenu2.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/StaticFields.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "legacy/MenuController.h"

bool moveMinerMenu2::isDown = false;

void moveMinerMenu2::declareFields(engine::Fields& fields) { fields("tut", tut)("handOverX", handOverX); }

void moveMinerMenu2::Update()
{
    if (MenuController::isArchievement || !isDown) return;
    transform().translate({-speed * engine::Time::deltaTime(), 0.0f, 0.0f}, engine::Space::World);
    // Walking left lowers x, so with -3.5 the miner goes on at -3.4 and hands over at -3.5 or
    // beyond.
    if (transform().position().x > handOverX) return;
    // Cleared before the swap, so a later miner of this class waits until the flag is set again.
    isDown = false;
    engine::World& world = gameObject().world();
    world.instantiate(tut, transform().position());
    world.destroy(&gameObject());
}

namespace {
const engine::ComponentRegistration<moveMinerMenu2> registration("moveMinerMenu2");
const engine::StaticFieldRegistration statics{{"moveMinerMenu2.isDown", &moveMinerMenu2::isDown}};
} // namespace
