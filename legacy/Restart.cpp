/*
 * Opens the restart question and marks it in TimeScript::questionGoMenu, the flag the menu
 * question uses too, so only one of them can be open.
 */
#include "legacy/Restart.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "legacy/TimeScript.h"

void Restart::OnMouseDown()
{
    if (TimeScript::questionGoMenu) return;
    TimeScript::questionGoMenu = true;
    gameObject().world().instantiate("QuestionRestart", glm::vec3(0.0f));
}

namespace {
const engine::ComponentRegistration<Restart> registration("Restart");
} // namespace
