#include "engine/ui/Button.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
const ComponentRegistration<Button> registration("Button");
}

void Button::declareFields(Fields& fields)
{
    fields("target", target)("action", action)("interactable", interactable);
}

GameObject& Button::targetObject() const { return target ? *target : gameObject(); }

bool Button::press()
{
    if (!interactable || action.empty()) return false;
    for (const auto& c : targetObject().components()) {
        if (!c->destroyed() && ComponentRegistry::hasAction(*c, action)) {
            ComponentRegistry::invoke(*c, action);
            return true;
        }
    }
    Log::line("button '" + gameObject().name() + "': no action '" + action + "' on '" + targetObject().name() + "'");
    return false;
}

} // namespace engine
