#pragma once

#include "engine/physics/Collider2D.h"

#include <vector>

namespace engine {

// A simple polygon, convex or not, given by its corners in order (either winding). A concave one
// or one with more corners than a Box2D polygon holds is cut into triangles.
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<glm::vec2>& points() const { return points_; }
    void setPoints(std::vector<glm::vec2> points);

    void addShapes(const glm::mat2& frame, ShapeList& out) const override;
    void declareFields(Fields& fields) override;
    void Awake() override;

private:
    void reportBadPoints() const;

    std::vector<glm::vec2> points_;
    mutable bool reportedCrossing_ = false;
};

} // namespace engine
