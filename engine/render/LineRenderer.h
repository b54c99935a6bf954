#pragma once

#include "engine/render/Renderer.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

// A line through points set by code, in world coordinates (the rope from the cart to the hook).
class LineRenderer : public Renderer {
public:
    float width = 0.02f;   // world units
    glm::vec4 color{1.0f};

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void setPositionCount(int count);
    void setPosition(int index, const glm::vec3& point);
    glm::vec3 getPosition(int index) const;

    void declareFields(Fields& fields) override;
    void collect() override;

private:
    bool validIndex(int index) const;

    std::vector<glm::vec3> positions_{glm::vec3(0.0f), glm::vec3(0.0f)};
};

} // namespace engine
