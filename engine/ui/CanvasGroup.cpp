/*
 * Answers whether an object may react by climbing from it to the root of its tree: one enabled
 * group with interaction off is enough to refuse, and a permissive group nearer the object can't
 * override it.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
const ComponentRegistration<CanvasGroup> registration("CanvasGroup");
}

void CanvasGroup::declareFields(Fields& fields)
{
    fields("alpha", alpha)("interactable", interactable)("blocksRaycasts", blocksRaycasts)("beyondView", beyondView);
}

bool CanvasGroup::allowInteraction(const GameObject& object)
{
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        const CanvasGroup* group = t->gameObject().getComponent<CanvasGroup>();
        if (group != nullptr && group->enabled() && !group->interactable) return false;
    }
    return true;
}

} // namespace engine
