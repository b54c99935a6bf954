/*
 * Keeps a stored on/off state and two optional graphics in step. Both setters store the state and
 * then switch the graphics; setIsOn also calls the action last, so the action already sees the new
 * state.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/ActionCall.h"

namespace engine {

namespace {
const ComponentRegistration<Toggle> registration("Toggle");
}

void Toggle::declareFields(Fields& fields)
{
    fields("isOn", isOn_)("onGraphic", onGraphic)("offGraphic", offGraphic)("target", target)("action", action);
    declareLookFields(fields);
}

// Applies the loaded state once, since declareFields only names the fields and switches no
// graphic.
void Toggle::Start() { showGraphics(); }

void Toggle::setIsOn(bool on)
{
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    if (!action.empty()) callAction(target ? *target : gameObject(), action, "toggle '" + gameObject().name() + "'");
}

void Toggle::setIsOnWithoutNotify(bool on)
{
    isOn_ = on;
    showGraphics();
}

void Toggle::showGraphics()
{
    if (onGraphic) onGraphic->setActive(isOn_);
    if (offGraphic) offGraphic->setActive(!isOn_);
}

} // namespace engine
