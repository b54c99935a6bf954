/*
 * Ages a flake, turns it by an amount that grows with its age, and destroys it once it has faded
 * out. Start() picks the spin direction at random.
 */
#include "inhabitants/SnowController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>

void SnowController::declareFields(engine::Fields& fields) { fields("t", t)("v", v); }

void SnowController::Start() { v = engine::Random::range(0, 2) == 0 ? -1 : 1; }

void SnowController::Update()
{
    const float dt = engine::Time::deltaTime();
    t += dt;
    transform().rotate({0.0f, 0.0f, t * static_cast<float>(v)});
    // The sign drops out in abs(), so fading starts at age 1.5; from full alpha at 2 per second
    // the flake is gone about half a second later.
    if (std::abs(t * static_cast<float>(v)) < fadeFromSpin) return;
    auto* picture = gameObject().getComponent<engine::SpriteRenderer>();
    if (picture == nullptr) {
        gameObject().world().destroy(&gameObject());
        return;
    }
    picture->setAlpha(picture->alpha() - fadePerSecond * dt);
    if (picture->alpha() <= 0) gameObject().world().destroy(&gameObject());
}

namespace {
const engine::ComponentRegistration<SnowController> registration("SnowController");
} // namespace
