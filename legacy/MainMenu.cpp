/*
 * A press sets TimeScript::questionGoMenu before the question is created, so pressing again while
 * it is open cannot stack a second one.
 */
#include "legacy/MainMenu.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "legacy/TimeScript.h"

void MainMenu::OnMouseDown()
{
    if (TimeScript::questionGoMenu) return;
    TimeScript::questionGoMenu = true;
    gameObject().world().instantiate("QuestionBackMenu", glm::vec3(0.0f));
}

namespace {
const engine::ComponentRegistration<MainMenu> registration("MainMenu");
} // namespace
