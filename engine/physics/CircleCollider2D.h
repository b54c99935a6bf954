#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle centred on the collider's offset. A non-uniform scale keeps it round, with the larger factor.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

    void addShapes(const glm::mat2& frame, ShapeList& out) const override;
    void declareFields(Fields& fields) override;

private:
    float radius_ = 0.5f;
};

} // namespace engine
