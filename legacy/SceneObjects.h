#pragma once

#include <string>

namespace engine {
class GameObject;
class World;
} // namespace engine

// Objects the legacy popups hide while they are open and show again when they close: the
// world's own queries only see active objects.
class SceneObjects {
public:
    // The first object of that name, active or not, that is not being destroyed; or empty.
    static engine::GameObject* findEvenHidden(const engine::World& world, const std::string& name);
    static void setActive(const engine::World& world, const std::string& name, bool active);
    // The menu's gem counter, drawn over every sprite: the pages that open over it hide it.
    static void showGemCounter(const engine::World& world, bool show);
};
