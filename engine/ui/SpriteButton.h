#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {

class GameObject;

// A picture with a collider that acts as a button through the pointer's messages (OnMouseDown,
// OnMouseUpAsButton). Marking it so lets the keyboard focus reach it like any other button.
class SpriteButton : public Component {
public:
    // Shows `sprite` on the object's sprite renderer; an empty name or no renderer changes nothing.
    static void show(GameObject& object, const std::string& sprite);
};

} // namespace engine
