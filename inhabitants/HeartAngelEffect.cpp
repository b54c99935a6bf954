/*
 * Moves the sprite's alpha by a step scaled to the frame time and turns round at each limit.
 * Without a renderer, set beforehand or found in Start, it does nothing.
 */
#include "inhabitants/HeartAngelEffect.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace {
constexpr float kRate = 3.0f;
constexpr float kDimmest = 0.4f;
} // namespace

void HeartAngelEffect::declareFields(engine::Fields& fields) { fields("rende", rende)("zoom", zoom); }

void HeartAngelEffect::Start()
{
    if (!rende) rende = gameObject().getComponent<engine::SpriteRenderer>();
}

void HeartAngelEffect::Update()
{
    if (!rende) return;
    const float step = kRate * engine::Time::deltaTime();
    // From 0.4 to 1 at 3 per second takes 0.2 s, so a whole pulse lasts about 0.4 s.
    if (zoom) {
        rende->setAlpha(rende->alpha() + step);
        if (rende->alpha() >= 1) zoom = false;
    } else {
        rende->setAlpha(rende->alpha() - step);
        if (rende->alpha() <= kDimmest) zoom = true;
    }
}

namespace {
const engine::ComponentRegistration<HeartAngelEffect> registration("HeartAngelEffect");
}
