/*
 * Picks the view's camera by taking the first enabled one that the world's search returns, and
 * lets data set a camera's background colour.
 */
#include "engine/render/Camera.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"

namespace engine {

namespace {
const ComponentRegistration<Camera> registration("Camera");
}

Camera* Camera::main(const World& world)
{
    for (Camera* c : world.findObjectsOfType<Camera>()) {
        if (c->enabled()) return c;
    }
    return nullptr;
}

void Camera::declareFields(Fields& fields) { fields("backgroundColor", backgroundColor); }

} // namespace engine
