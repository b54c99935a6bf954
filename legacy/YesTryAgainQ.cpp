/*
 * Lowers the question's flag and raises the offer's as one popup replaces the other, so the two
 * flags change in the same press.
 */
#include "legacy/YesTryAgainQ.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "legacy/TimeScript.h"

void YesTryAgainQ::OnMouseDown()
{
    TimeScript::questionGoMenu = false;
    TimeScript::questionTryAgain = true;
    gameObject().world().instantiate("TryAgain", glm::vec3(0.0f));
    closePopup();
}

namespace {
const engine::ComponentRegistration<YesTryAgainQ> registration("YesTryAgainQ");
} // namespace
