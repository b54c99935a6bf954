/*
 * Registers the button type and turns a press into a callAction on the target; the label built
 * here tells the log which button's action went unanswered.
 */
#include "engine/ui/Button.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/ActionCall.h"

namespace engine {

namespace {
const ComponentRegistration<Button> registration("Button");
}

void Button::declareFields(Fields& fields)
{
    fields("target", target)("action", action);
    declareLookFields(fields);
}

GameObject& Button::targetObject() const { return target ? *target : gameObject(); }

bool Button::press()
{
    if (!interactable || action.empty()) return false;
    return callAction(targetObject(), action, "button '" + gameObject().name() + "'");
}

} // namespace engine
