/*
 * Records the points' positions once, at construction, then walks them in the order given.
 */
#include "legacy/LadderPath.h"

#include "engine/core/World.h"

LadderPath::LadderPath(const engine::World& world, std::initializer_list<const char*> pointNames)
{
    for (const char* name : pointNames) {
        if (const engine::GameObject* point = world.find(name)) points_.push_back(point->transform().position());
    }
}

bool LadderPath::advance(engine::Transform& t, float distance)
{
    // A path with no points found is finished at once.
    if (next_ >= points_.size()) return true;
    const glm::vec3 at = t.position();
    const glm::vec3 to{points_[next_].x, points_[next_].y, at.z};
    const float left = glm::length(to - at);
    if (left > distance) {
        // With 10 left and a distance of 4, it covers 0.4 of the way.
        t.setPosition(at + (to - at) * (distance / left));
        return false;
    }
    t.setPosition(to);
    return ++next_ == points_.size();
}
