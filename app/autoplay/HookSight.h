#pragma once

#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class GameObject;
class World;
} // namespace engine

// The player's eye for a throw: what the hook would touch first if it ran out along a line
// from the cart, allowing for things that move. Shapes are read from the objects' colliders,
// which is what the player sees of them.
class HookSight {
public:
    struct Reach {
        glm::vec2 pivot{0.0f};   // the cart, which the hook swings about
        float start = 0;         // the hook's touching circle from the pivot at launch
        float length = 0;        // how far the hook runs before it turns back
        float radius = 0;        // the hook's touching circle
        float speed = 0;         // the run outward, units per second
    };
    struct Hit {
        engine::GameObject* object = nullptr;
        // From the pivot to the centre of the hook's circle at the touch.
        float distance = 0;
    };

    void setReach(const Reach& reach) { reach_ = reach; }
    const Reach& reach() const { return reach_; }

    // Takes in what the hook can touch now, `now` seconds into the game; what moved since the
    // previous look gets a speed.
    void look(const engine::World& world, double now);
    // What the hook would touch first if it left along the unit direction `dir`, `lead`
    // seconds from now.
    Hit along(const glm::vec2& dir, float lead) const;

private:
    struct Shape {
        engine::Ref<engine::GameObject> object;
        bool round = true;
        glm::vec2 centre{0.0f};
        float radius = 0;
        glm::vec2 axisX{1, 0}, axisY{0, 1};
        glm::vec2 half{0.0f};
        glm::vec2 velocity{0.0f};
    };

    static bool touchable(const engine::GameObject& object);
    void addShapes(engine::GameObject& object);
    // Distance along the run at which the hook's circle first touches the shape; < 0 for never.
    float touch(const Shape& shape, const glm::vec2& from, const glm::vec2& dir, float lead) const;

    Reach reach_;
    std::vector<Shape> shapes_;
    std::vector<Shape> previous_;
    double lookedAt_ = 0;
};
