/*
 * Animates a sprite in two phases, a single burst and then an endless pulse, with `zoom` choosing
 * the phase each frame. Start sets `zoom`, and the burst clears it once the sprite has faded out.
 */
#include "round/EffectGold.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace {
constexpr float kGrowth = 3.0f;
constexpr float kBurstFadeFrom = 2.0f;
constexpr float kBurstFade = 5.0f;
constexpr float kPulseLow = 0.5f;
constexpr float kPulseHigh = 1.0f;
} // namespace

void EffectGold::declareFields(engine::Fields& fields) { fields("sp", sp)("increase", increase)("zoom", zoom); }

void EffectGold::Start()
{
    // A renderer already set is kept; if none is found, Update does nothing.
    if (!sp) sp = gameObject().getComponent<engine::SpriteRenderer>();
    zoom = true;
}

void EffectGold::Update()
{
    if (!sp) return;
    const float dt = engine::Time::deltaTime();
    if (zoom) {
        burst(dt);
    } else {
        pulse(dt);
    }
}

void EffectGold::burst(float dt)
{
    const glm::vec3 scale = transform().growScale(kGrowth * dt);
    if (scale.x > kBurstFadeFrom) sp->setAlpha(sp->alpha() - kBurstFade * dt);
    if (sp->alpha() < 0) {
        zoom = false;
        // The pulse begins by rising from about 0 to 1, which takes about a second; later swings
        // cover 0.5 and take half that.
        increase = true;
        transform().setLocalScale(glm::vec3(1.0f));
    }
}

void EffectGold::pulse(float dt)
{
    if (increase) {
        sp->setAlpha(sp->alpha() + dt);
        if (sp->alpha() >= kPulseHigh) increase = false;
    } else {
        sp->setAlpha(sp->alpha() - dt);
        if (sp->alpha() <= kPulseLow) increase = true;
    }
}

namespace {
const engine::ComponentRegistration<EffectGold> registration("EffectGold");
}
