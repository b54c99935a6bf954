/*
 * Moves the board at 15 units a second through three states made of two flags: down slides it in,
 * stop holds it, and with both false it slides out. The round stays paused until the board has
 * gone.
 */
#include "legacy/MenuPauseScript.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "legacy/TimeScript.h"

void MenuPauseScript::declareFields(engine::Fields& fields) { fields("down", down)("stop", stop); }

void MenuPauseScript::Update()
{
    if (stop) return;
    const float step = speed * engine::Time::deltaTime();
    engine::Transform& t = transform();
    if (down) {
        t.translate({0.0f, -step, 0.0f}, engine::Space::World);
        if (t.position().y <= restY) {
            // A frame's step can carry the board past restY, so it is put exactly there.
            t.setPosition({0.0f, restY, 0.0f});
            down = false;
            stop = true;
        }
        return;
    }
    t.translate({0.0f, step, 0.0f}, engine::Space::World);
    if (t.position().y >= goneY) {
        TimeScript::paused = false;
        gameObject().world().destroy(&gameObject());
    }
}

namespace {
const engine::ComponentRegistration<MenuPauseScript> registration("MenuPauseScript");
} // namespace
