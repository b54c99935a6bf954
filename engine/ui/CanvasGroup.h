#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

// Settings for a whole interface subtree: its opacity, and whether it answers the pointer.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    // When false, the buttons below still block the pointer but don't react.
    bool interactable = true;
    // When false, the pointer passes through the subtree to whatever is behind it.
    bool blocksRaycasts = true;
    // When true, the subtree may also draw in the window's bars beyond the view (the house
    // banner stands there when it fits); everything else is cut to the view.
    bool beyondView = false;

    void declareFields(Fields& fields) override;

    // False when a group on the object or above it turns interaction off.
    static bool allowInteraction(const GameObject& object);
};

} // namespace engine
