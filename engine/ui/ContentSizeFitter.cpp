/*
 * Copies the preferred size of an object's Text into the UIRect beside it, one axis at a time, and
 * repeats this on every update so that changed text is picked up without being announced.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {
const ComponentRegistration<ContentSizeFitter> registration("ContentSizeFitter");
}

void ContentSizeFitter::declareFields(Fields& fields) { fields("horizontal", horizontalFit)("vertical", verticalFit); }

void ContentSizeFitter::Awake() { UIRect::require(gameObject()); }

void ContentSizeFitter::Update()
{
    if (horizontalFit) setLayoutHorizontal();
    if (verticalFit) setLayoutVertical();
}

void ContentSizeFitter::setLayoutHorizontal()
{
    const Text* text = gameObject().getComponent<Text>();
    UIRect* rect = gameObject().getComponent<UIRect>();
    // Writes the width alone and leaves the height as it was; without a Text or a UIRect nothing
    // happens.
    if (text != nullptr && rect != nullptr) rect->size.x = text->preferredSize().x;
}

void ContentSizeFitter::setLayoutVertical()
{
    const Text* text = gameObject().getComponent<Text>();
    UIRect* rect = gameObject().getComponent<UIRect>();
    if (text != nullptr && rect != nullptr) rect->size.y = text->preferredSize().y;
}

} // namespace engine
