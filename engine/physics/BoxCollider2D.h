#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle centred on the collider's offset.
class BoxCollider2D : public Collider2D {
public:
    glm::vec2 size() const { return size_; }
    void setSize(const glm::vec2& size);

    void addShapes(const glm::mat2& frame, ShapeList& out) const override;
    void declareFields(Fields& fields) override;

private:
    glm::vec2 size_{1.0f};
};

} // namespace engine
