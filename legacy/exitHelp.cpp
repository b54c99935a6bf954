/*
 * Only clears Help::stop, on a press or the back key, and closes nothing itself.
 */
#include "legacy/exitHelp.h"

#include "engine/core/ComponentRegistry.h"
#include "legacy/Help.h"

void exitHelp::Update()
{
    if (takeBack()) Help::stop = false;
}

void exitHelp::OnMouseDown() { Help::stop = false; }

namespace {
const engine::ComponentRegistration<exitHelp> registration("exitHelp");
} // namespace
