/*
 * Turns its object steadily and runs a scale pulse that rests at both ends; the spin goes on
 * through the rests because Update() sets the angle before it looks at delay.
 */
#include "inhabitants/Star2.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace {
constexpr float kSpin = 200.0f;
constexpr float kGrowth = 5.0f;
} // namespace

void Star2::declareFields(engine::Fields& fields) { fields("zoom", zoom)("delay", delay)("t", t); }

void Star2::Start() { zoom = true; }

void Star2::Update()
{
    const float dt = engine::Time::deltaTime();
    t += kSpin * dt;
    transform().setLocalEulerAngles({0, 0, t});
    if (delay > 0) {
        delay -= dt;
    } else {
        pulse(dt);
    }
}

void Star2::pulse(float dt)
{
    const glm::vec3 s = transform().growScale(zoom ? kGrowth * dt : -dt);
    // The flip and the new rest are set together, so the next pulse() call runs the other way
    // after 0 or 1 second.
    if ((zoom && s.x >= 1) || (!zoom && s.x <= 0)) {
        zoom = !zoom;
        delay = static_cast<float>(engine::Random::range(0, 2));
    }
}

namespace {
const engine::ComponentRegistration<Star2> registration("Star2");
}
