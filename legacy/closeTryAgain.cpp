/*
 * Clears questionTryAgain together with closing, so the flag does not outlast the popup.
 */
#include "legacy/closeTryAgain.h"

#include "engine/core/ComponentRegistry.h"
#include "legacy/TimeScript.h"

void closeTryAgain::OnMouseDown()
{
    TimeScript::questionTryAgain = false;
    closePopup();
}

namespace {
const engine::ComponentRegistration<closeTryAgain> registration("closeTryAgain");
} // namespace
