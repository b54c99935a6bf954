/*
 * Clears questionGoMenu as the popup closes; while that flag is set, the shop's items ignore
 * presses.
 */
#include "legacy/closeQuestionTryAgain.h"

#include "engine/core/ComponentRegistry.h"
#include "legacy/TimeScript.h"

void closeQuestionTryAgain::OnMouseDown()
{
    TimeScript::questionGoMenu = false;
    closePopup();
}

namespace {
const engine::ComponentRegistration<closeQuestionTryAgain> registration("closeQuestionTryAgain");
} // namespace
