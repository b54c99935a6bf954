/*
 * Lowers a notice's alpha every frame and destroys the object once nothing is left to see. Awake
 * chooses the speed by the object's name, and a notice other than the hint also removes a hint
 * still on screen.
 */
#include "legacy/fullslot.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace {
constexpr const char* kHint = "matgia(Clone)";
}

void fullslot::declareFields(engine::Fields& fields) { fields("speed", speed); }

void fullslot::Awake()
{
    if (gameObject().name() == kHint) {
        speed = hintFadePerSecond;
        return;
    }
    engine::World& world = gameObject().world();
    if (engine::GameObject* hint = world.find(kHint)) world.destroy(hint);
    speed = fullFadePerSecond;
}

void fullslot::Update()
{
    auto* renderer = gameObject().getComponentInChildren<engine::SpriteRenderer>();
    if (renderer == nullptr) return;
    // From full alpha, 0.3 per second lasts about 3.3 seconds and 0.1 about 10, whatever the frame
    // rate.
    renderer->setAlpha(renderer->alpha() - speed * engine::Time::deltaTime());
    if (renderer->alpha() <= 0) gameObject().world().destroy(&gameObject());
}

namespace {
const engine::ComponentRegistration<fullslot> registration("fullslot");
} // namespace
