/*
 * Swaps the picture of a button made from a sprite, keeping any canvas picture that stands in for
 * it the same.
 */
#include "engine/ui/SpriteButton.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace engine {

void SpriteButton::declareFields(Fields& fields) { fields("face", face); }

void SpriteButton::show(GameObject& object, const std::string& sprite)
{
    if (sprite.empty()) return;
    if (auto* renderer = object.getComponent<SpriteRenderer>()) renderer->sprite = sprite;
    for (const SpriteButton* button : object.getComponents<SpriteButton>()) {
        // The face is optional, and one without an Image is left alone.
        if (!button->face) continue;
        if (auto* image = button->face->getComponent<Image>()) image->sprite = sprite;
    }
}

} // namespace engine
