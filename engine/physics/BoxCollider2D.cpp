/*
 * Turns a centred rectangle into one convex shape for the physics, and reports each size change so
 * the shape is rebuilt.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/physics/ShapeList.h"

namespace engine {

namespace {
const ComponentRegistration<BoxCollider2D> registration("BoxCollider2D");
} // namespace

void BoxCollider2D::setSize(const glm::vec2& size)
{
    size_ = size;
    shapeChanged();
}

void BoxCollider2D::addShapes(const glm::mat2& frame, ShapeList& out) const
{
    const glm::vec2 h = 0.5f * size_;
    std::vector<b2Vec2> corners;
    for (const glm::vec2& corner : {glm::vec2(-h.x, -h.y), glm::vec2(h.x, -h.y), glm::vec2(h.x, h.y), glm::vec2(-h.x, h.y)}) {
        // The offset is added before the frame applies, so scale and mirroring affect it too. With
        // size (2, 1), offset (0.5, 0) and an identity frame, x runs from -0.5 to 1.5 and y from
        // -0.5 to 0.5.
        const glm::vec2 p = frame * (offset() + corner);
        corners.emplace_back(p.x, p.y);
    }
    out.addConvex(std::move(corners));
}

void BoxCollider2D::declareFields(Fields& fields)
{
    Collider2D::declareFields(fields);
    fields("size", size_);
}

} // namespace engine
