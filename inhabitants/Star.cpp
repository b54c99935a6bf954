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
    glm::vec3 s = transform().localScale();
    const float change = zoom ? kGrowth * dt : -dt;
    s.x += change;
    s.y += change;
    transform().setLocalScale(s);
    if (zoom && s.x >= 1) zoom = false;
    if (!zoom && s.x <= 0) gameObject().world().destroy(&gameObject());
}

namespace {
const engine::ComponentRegistration<Star> registration("Star");
}
