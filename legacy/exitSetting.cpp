/*
 * A press and the back key share close, which clears the menu's setting flag and sends the frame
 * away if it is found.
 */
#include "legacy/exitSetting.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "legacy/MenuController.h"
#include "services/khungLang.h"

void exitSetting::Update()
{
    if (takeBack()) close();
}

void exitSetting::OnMouseDown() { close(); }

void exitSetting::close()
{
    MenuController::setting = false;
    engine::World& world = gameObject().world();
    if (engine::GameObject* frame = world.find("khung-setting")) {
        if (auto* khung = frame->getComponent<khungLang>()) khung->leave();
    }
    // Removes this component, not its object, so a second press cannot call leave again.
    world.destroy(this);
}

namespace {
const engine::ComponentRegistration<exitSetting> registration("exitSetting");
} // namespace
