/*
 * Runs a one-shot scale pulse and destroys its object at the end: 0.2 seconds up from zero at 5
 * per second, then one second down at 1 per second.
 */
#include "inhabitants/Star.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {
constexpr float kGrowth = 5.0f;
}

void Star::declareFields(engine::Fields& fields) { fields("zoom", zoom); }

void Star::Start() { zoom = true; }

void Star::Update()
{
    const float dt = engine::Time::deltaTime();
    const glm::vec3 s = transform().growScale(zoom ? kGrowth * dt : -dt);
    if (zoom && s.x >= 1) zoom = false;
    // In the frame that flips zoom, s.x is still at least 1, so this test cannot fire early.
    if (!zoom && s.x <= 0) gameObject().world().destroy(&gameObject());
}

namespace {
const engine::ComponentRegistration<Star> registration("Star");
}
