/*
 * Moves the bat sideways at a steady speed until it reaches the end it is heading for, where turn
 * reverses it. It stands still while the menu's isArchievement flag is set.
 */
#include "legacy/batMenuController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "legacy/MenuController.h"

void batMenuController::declareFields(engine::Fields& fields) { fields("flyingLeft", flyingLeft); }

void batMenuController::Update()
{
    if (MenuController::isArchievement) return;
    const float step = speed * engine::Time::deltaTime();
    transform().translate({flyingLeft ? -step : step, 0.0f, 0.0f}, engine::Space::World);
    const float x = transform().position().x;
    // The direction is part of the test, so a bat just placed on an end and heading away does not
    // turn again.
    if (flyingLeft && x <= leftEnd) turn(leftEnd);
    else if (!flyingLeft && x >= rightEnd) turn(rightEnd);
}

void batMenuController::turn(float atX)
{
    flyingLeft = !flyingLeft;
    const glm::vec3 p = transform().position();
    // Setting x to the end drops the overshoot: a step that reached -0.75 is put back to -0.71.
    transform().setPosition({atX, engine::Random::range(lowest, highest), p.z});
    if (auto* renderer = gameObject().getComponent<engine::SpriteRenderer>()) renderer->flipX = !flyingLeft;
}

namespace {
const engine::ComponentRegistration<batMenuController> registration("batMenuController");
} // namespace
