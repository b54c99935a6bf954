/*
 * Turns a centred circle into a physics shape, and reports each radius change so the shape is
 * rebuilt.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/physics/ShapeList.h"

#include <algorithm>

namespace engine {

namespace {
const ComponentRegistration<CircleCollider2D> registration("CircleCollider2D");
} // namespace

void CircleCollider2D::setRadius(float radius)
{
    radius_ = radius;
    shapeChanged();
}

void CircleCollider2D::addShapes(const glm::mat2& frame, ShapeList& out) const
{
    const glm::vec2 centre = frame * offset();
    // The frame's columns are the images of the x and y axes, so their lengths are the two scale
    // factors, positive even when mirrored. Factors 2 and 3 turn radius 0.5 into 1.5.
    const float scale = std::max(glm::length(frame[0]), glm::length(frame[1]));
    out.addCircle(b2Vec2(centre.x, centre.y), radius_ * scale);
}

void CircleCollider2D::declareFields(Fields& fields)
{
    Collider2D::declareFields(fields);
    fields("radius", radius_);
}

} // namespace engine
