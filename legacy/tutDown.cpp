/*
 * Takes a menu miner along a ladder path and replaces him with the `walking` prefab at its end.
 * Start builds the path from three named points and Update moves along it, so Start must have run
 * before the first Update.
 */
#include "legacy/tutDown.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "legacy/LadderPath.h"
#include "legacy/MenuController.h"

// Defined here, where LadderPath is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
tutDown::tutDown() = default;
tutDown::~tutDown() = default;

void tutDown::declareFields(engine::Fields& fields) { fields("walking", walking); }

void tutDown::Start()
{
    path_ = std::make_unique<LadderPath>(gameObject().world(),
                                         std::initializer_list<const char*>{"chanthang1", "chanthang2", "chanthang3"});
}

void tutDown::Update()
{
    if (MenuController::isArchievement) return;
    // advance both moves the miner and reports whether the end is reached; until then there is
    // nothing more to do.
    if (!path_->advance(transform(), speed * engine::Time::deltaTime())) return;
    engine::World& world = gameObject().world();
    world.instantiate(walking, transform().position());
    world.destroy(&gameObject());
}

namespace {
const engine::ComponentRegistration<tutDown> registration("tutDown");
} // namespace
