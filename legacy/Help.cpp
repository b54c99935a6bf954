/*
 * Runs a page through three phases with two flags: it grows while zoom is set, rests while stop is
 * set, and shrinks once other code clears stop. The gem counter is hidden from Awake until the
 * shrunken page destroys itself. MenuController::setting is raised when the page is fully open.
 */
#include "legacy/Help.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/StaticFields.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "legacy/MenuController.h"
#include "legacy/SceneObjects.h"

bool Help::stop = false;

void Help::declareFields(engine::Fields& fields) { fields("zoom", zoom); }

// A page left open when its scene went leaves the flag set; a new page starts closed.
void Help::Awake()
{
    stop = false;
    SceneObjects::showGemCounter(gameObject().world(), false);
}

void Help::Update()
{
    if (stop) return;
    const float step = zoomSpeed * engine::Time::deltaTime();
    if (zoom) {
        if (transform().growScale(step).x < 1) return;
        // The last step can pass 1, so the scale is set exactly.
        transform().setLocalScale({1.0f, 1.0f, transform().localScale().z});
        zoom = false;
        MenuController::setting = true;
        stop = true;
        return;
    }
    if (transform().growScale(-step).x > 0) return;
    engine::World& world = gameObject().world();
    // While a settings object is still in the scene, the flag has to stay set for it.
    if (world.find("Setting(Clone)") == nullptr) MenuController::setting = false;
    SceneObjects::showGemCounter(world, true);
    world.destroy(&gameObject());
}

namespace {
const engine::ComponentRegistration<Help> registration("Help");
const engine::StaticFieldRegistration statics{{"Help.stop", &Help::stop}};
} // namespace
