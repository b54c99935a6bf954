/*
 * Looks for both pages by their instantiated names, which end in "(Clone)", and opens help only
 * when neither is found.
 */
#include "legacy/helpButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

void help::OnMouseDown()
{
    engine::World& world = gameObject().world();
    if (world.find("Help(Clone)") == nullptr && world.find("Info(Clone)") == nullptr)
        world.instantiate("Help", glm::vec3(0.0f));
}

namespace {
const engine::ComponentRegistration<help> registration("help");
} // namespace
