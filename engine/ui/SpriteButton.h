#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {

class GameObject;

// A picture with a collider that acts as a button through the pointer's messages (OnMouseDown,
// OnMouseUpAsButton). Marking it so lets the keyboard focus reach it like any other button.
class SpriteButton : public Component {
public:
    // A canvas picture that stands in for the sprite where the button lies under a canvas (a
    // question drawn above a menu): what the button shows, it shows.
    Ref<GameObject> face;

    void declareFields(Fields& fields) override;

    // Shows `sprite` on the object's sprite renderer and on its sprite buttons' faces; an empty
    // name changes nothing.
    static void show(GameObject& object, const std::string& sprite);
};

} // namespace engine
