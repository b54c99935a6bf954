/*
 * Looks an action up by name through the component registry, trying the components in their stored
 * order and skipping destroyed ones; a miss is logged with the caller's label.
 */
#include "engine/ui/ActionCall.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

bool callAction(GameObject& target, const std::string& action, const std::string& caller)
{
    for (const auto& c : target.components()) {
        if (!c->destroyed() && ComponentRegistry::hasAction(*c, action)) {
            ComponentRegistry::invoke(*c, action);
            return true;
        }
    }
    Log::line(caller + ": no action '" + action + "' on '" + target.name() + "'");
    return false;
}

} // namespace engine
