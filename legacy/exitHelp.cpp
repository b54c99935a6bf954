#include "legacy/exitHelp.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "legacy/Help.h"

void exitHelp::Update()
{
    if (engine::Input::backPressed()) Help::stop = false;
}

void exitHelp::OnMouseDown() { Help::stop = false; }

namespace {
const engine::ComponentRegistration<exitHelp> registration("exitHelp");
} // namespace
