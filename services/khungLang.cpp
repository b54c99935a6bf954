/*
 * Moves a frame vertically at a fixed speed, with two flags telling whether it slides down, rests
 * or slides up. Arrival sets stop, which also ends the per-frame work; clearing both flags starts
 * the way up.
 */
#include "services/khungLang.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

void khungLang::declareFields(engine::Fields& fields) { fields("down", down)("stop", stop); }

void khungLang::leave()
{
    down = false;
    stop = false;
}

void khungLang::Update()
{
    if (stop) return;
    const float step = speed * engine::Time::deltaTime();
    if (down) {
        transform().translate({0.0f, -step, 0.0f}, engine::Space::World);
        if (transform().position().y <= restY) {
            // Snaps to the resting place, since a step can overshoot it: at 0.05 s a step is 0.75
            // units.
            transform().setPosition({0.0f, restY, 0.0f});
            down = false;
            stop = true;
        }
        return;
    }
    transform().translate({0.0f, step, 0.0f}, engine::Space::World);
    if (transform().position().y >= goneY) {
        engine::Transform* parent = transform().parent();
        gameObject().world().destroy(parent != nullptr ? &parent->gameObject() : &gameObject());
    }
}

namespace {
const engine::ComponentRegistration<khungLang> registration("khungLang");
} // namespace
