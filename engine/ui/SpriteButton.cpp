#include "engine/ui/SpriteButton.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void SpriteButton::show(GameObject& object, const std::string& sprite)
{
    if (sprite.empty()) return;
    if (auto* renderer = object.getComponent<SpriteRenderer>()) renderer->sprite = sprite;
}

} // namespace engine
