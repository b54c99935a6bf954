#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace engine {

// A button bound by name to an action of a component on its target object (its own object
// when no target is given). Clicking it with the pointer presses it.
class Button : public Selectable {
public:
    Ref<GameObject> target;
    std::string action;

    void declareFields(Fields& fields) override;

    // Runs the bound action; false when it can't (not interactable, nothing bound by that name).
    bool press();
    GameObject& targetObject() const;

protected:
    void onClick() override { press(); }
};

} // namespace engine
