/*
 * Drives a picture through its phases by its own x scale: Update grows it, lets delay2 run out,
 * then shrinks it until the object is destroyed. It must start below full scale, since delay
 * becomes 1 only in grow.
 */
#include "inhabitants/ItemNewAppear.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

void ItemNewAppear::declareFields(engine::Fields& fields) { fields("rend", rend)("delay", delay)("delay2", delay2); }

void ItemNewAppear::Start() { rend = gameObject().getComponent<engine::SpriteRenderer>(); }

void ItemNewAppear::Update()
{
    const float dt = engine::Time::deltaTime();
    // Shrinking also brings the scale below 1; without the test on delay the picture would start
    // growing again.
    if (transform().localScale().x < 1 && delay == 0) grow(dt);
    if (delay2 > 0) {
        delay2 -= dt;
    } else if (delay > 0) {
        shrink(dt);
    }
}

void ItemNewAppear::grow(float dt)
{
    const glm::vec3 s = transform().localScale();
    transform().setLocalScale({s.x + growPerSecond * dt, s.y + growPerSecond * dt, s.z});
    if (rend) rend->setAlpha(rend->alpha() + growPerSecond * dt);
    if (transform().localScale().x >= 1) delay = 1;
    // Set again on each growing frame, so the full hold counts from the last one.
    delay2 = holdSeconds;
}

void ItemNewAppear::shrink(float dt)
{
    const glm::vec3 s = transform().localScale();
    transform().setLocalScale({s.x - shrinkPerSecond * dt, s.y - shrinkPerSecond * dt, s.z});
    if (transform().localScale().x <= 0) gameObject().world().destroy(&gameObject());
}

namespace {
const engine::ComponentRegistration<ItemNewAppear> registration("ItemNewAppear");
} // namespace
