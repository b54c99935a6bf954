#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {
class Transform;
class World;
} // namespace engine

// A walk through named points of the menu scene, one leg at a time. Points missing from the
// scene are skipped.
class LadderPath {
public:
    LadderPath(const engine::World& world, std::initializer_list<const char*> pointNames);

    // Moves `t` toward the next point by at most `distance`, stopping on it; true once it
    // stands on the last one.
    bool advance(engine::Transform& t, float distance);

private:
    std::vector<glm::vec3> points_;
    std::size_t next_ = 0;
};
