/*
 * Moves a word or number upward each frame while lowering its opacity, then destroys it. Start()
 * decides whether the object's own sprite or its children's sprites fade, so it must run before
 * Update().
 */
#include "round/EmotionalWordScript.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace {
constexpr float kRiseSpeed = 0.5f;
}

void EmotionalWordScript::declareFields(engine::Fields& fields)
{
    fields("render", render)("Children", Children)("destroy", destroy);
}

void EmotionalWordScript::Start()
{
    render = gameObject().getComponent<engine::SpriteRenderer>();
    if (render) return;
    for (engine::Transform* child : transform().children()) Children.emplace_back(&child->gameObject());
}

void EmotionalWordScript::Update()
{
    if (destroy) return;
    const float dt = engine::Time::deltaTime();
    // The shift is along the object's own axes, so a rotated word does not rise straight up the
    // screen.
    transform().translate(glm::vec3(0, kRiseSpeed * dt, 0), engine::Space::Self);
    if (!fade(dt)) return;
    destroy = true;
    engine::World& world = gameObject().world();
    for (const auto& child : Children) world.destroy(child.get());
    world.destroy(&gameObject());
}

bool EmotionalWordScript::fade(float amount)
{
    if (render) {
        render->setAlpha(render->alpha() - amount);
        return render->alpha() < 0;
    }
    // With no child picture to fade this stays true, so the object goes on its first Update().
    bool faded = true;
    for (const auto& child : Children) {
        auto* picture = child ? child->getComponent<engine::SpriteRenderer>() : nullptr;
        if (picture == nullptr) continue;
        picture->setAlpha(picture->alpha() - amount);
        // Relies on the stored alpha going below 0; every picture must get there.
        faded = faded && picture->alpha() < 0;
    }
    return faded;
}

namespace {
const engine::ComponentRegistration<EmotionalWordScript> registration("EmotionalWordScript");
}
