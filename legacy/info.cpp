/*
 * Checks for both pages by name before opening, so repeated presses cannot stack one page on
 * another.
 */
#include "legacy/info.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

void info::OnMouseDown()
{
    engine::World& world = gameObject().world();
    if (world.find("Info(Clone)") == nullptr && world.find("Help(Clone)") == nullptr)
        world.instantiate("Info", glm::vec3(0.0f));
}

namespace {
const engine::ComponentRegistration<info> registration("info");
} // namespace
