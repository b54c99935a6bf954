/*
 * Moves an object along three named points, one whole leg a step, and then replaces it with the
 * carrying prefab. Start has to build the path before Update uses it. While
 * MenuController::isArchievement is set, the countdown stands still too.
 */
#include "legacy/ClimbMoveMenu.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "legacy/LadderPath.h"
#include "legacy/MenuController.h"
#include "legacy/moveMinerMenu2.h"

namespace {
// So large that advance lands on the next point in one call.
constexpr float wholeLeg = 1e6f;
} // namespace

ClimbMoveMenu::ClimbMoveMenu() = default;
ClimbMoveMenu::~ClimbMoveMenu() = default;

void ClimbMoveMenu::declareFields(engine::Fields& fields) { fields("carrying", carrying)("delay", delay); }

void ClimbMoveMenu::Start()
{
    path_ = std::make_unique<LadderPath>(gameObject().world(), std::initializer_list<const char*>{"dauthang", "dauthang2", "dauthang3"});
}

void ClimbMoveMenu::Update()
{
    if (MenuController::isArchievement) return;
    delay -= engine::Time::deltaTime();
    if (delay > 0) return;
    // With the default delay and all three points found, the replacement comes on the third step,
    // after about 1.5 seconds.
    delay = stepSeconds;
    // One rung: the whole leg to the next ladder point.
    if (!path_->advance(transform(), wholeLeg)) return;
    engine::World& world = gameObject().world();
    world.instantiate(carrying, transform().position());
    moveMinerMenu2::isDown = true;
    world.destroy(&gameObject());
}

namespace {
const engine::ComponentRegistration<ClimbMoveMenu> registration("ClimbMoveMenu");
} // namespace
