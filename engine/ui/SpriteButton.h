#pragma once

#include <string>

namespace engine {

class GameObject;

// Sprite buttons (a picture on a scene object that changes with its state) swap pictures here.
class SpriteButton {
public:
    // Shows `sprite` on the object's sprite renderer; an empty name or no renderer changes nothing.
    static void show(GameObject& object, const std::string& sprite);
};

} // namespace engine
