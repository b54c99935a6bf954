/*
 * Turns a list of corner points into the convex pieces Box2D accepts. addShapes maps the points
 * into the body's frame, makes them counter-clockwise, then passes them on whole if they are
 * convex and few enough, or clips them into triangles. Each piece goes through
 * ShapeList::addConvex, which may still refuse it. Bad input is logged, not thrown: too few points
 * when they are set or on Awake, crossing points when the shapes are built.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ShapeList.h"

#include <algorithm>

namespace engine {

namespace {
const ComponentRegistration<PolygonCollider2D> registration("PolygonCollider2D");

// Sums the cross products of neighbouring corners: positive when counter-clockwise, negative when
// clockwise. (0,0), (1,0), (0,1) gives 0 + 1 + 0 = 1, twice the area of 0.5.
float twiceArea(const std::vector<b2Vec2>& p)
{
    float sum = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) sum += b2Cross(p[i], p[(i + 1) % p.size()]);
    return sum;
}

// Of a counter-clockwise polygon.
bool isConvex(const std::vector<b2Vec2>& p)
{
    for (std::size_t i = 0; i < p.size(); ++i) {
        const b2Vec2& a = p[i];
        const b2Vec2& b = p[(i + 1) % p.size()];
        const b2Vec2& c = p[(i + 2) % p.size()];
        if (b2Cross(b - a, c - b) < 0.0f) return false;
    }
    return true;
}

// A point on an edge counts as inside, so a corner that just touches a candidate ear blocks it.
bool inside(const b2Vec2& v, const b2Vec2& a, const b2Vec2& b, const b2Vec2& c)
{
    return b2Cross(b - a, v - a) >= 0.0f && b2Cross(c - b, v - b) >= 0.0f && b2Cross(a - c, v - c) >= 0.0f;
}

// Ear clipping of a counter-clockwise simple polygon; false when the points cross each other
// (the triangles found up to then are kept).
bool triangulate(std::vector<b2Vec2> p, ShapeList& out)
{
    while (p.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < p.size() && !clipped; ++i) {
            const b2Vec2& a = p[(i + p.size() - 1) % p.size()];
            const b2Vec2& b = p[i];
            const b2Vec2& c = p[(i + 1) % p.size()];
            const float turn = b2Cross(b - a, c - b);
            if (turn < 0.0f) continue;
            bool ear = true;
            for (std::size_t k = 0; k < p.size() && ear && turn > 0.0f; ++k) {
                const b2Vec2& v = p[k];
                // Compared by address, not value: another corner at the same coordinates is still
                // tested.
                if (&v == &a || &v == &b || &v == &c) continue;
                ear = !inside(v, a, b, c);
            }
            if (!ear) continue;
            // A straight corner is dropped without a triangle.
            if (turn > 0.0f) out.addConvex({a, b, c});
            // Erasing invalidates a, b and c, so the scan ends here and starts over on the shorter
            // polygon.
            p.erase(p.begin() + static_cast<long>(i));
            clipped = true;
        }
        if (!clipped) return false;
    }
    out.addConvex(p);
    return true;
}
} // namespace

void PolygonCollider2D::setPoints(std::vector<glm::vec2> points)
{
    points_ = std::move(points);
    // New points may be reported again if they cross.
    reportedCrossing_ = false;
    reportBadPoints();
    shapeChanged();
}

void PolygonCollider2D::Awake() { reportBadPoints(); }

void PolygonCollider2D::reportBadPoints() const
{
    // An empty list is accepted silently; only one or two points are reported.
    if (points_.empty() || points_.size() >= 3) return;
    const GameObject& o = gameObject();
    Log::line((o.sourceFile().empty() ? "" : o.sourceFile() + ": ") + "PolygonCollider2D on '" + o.name() +
              "' needs at least 3 points, has " + std::to_string(points_.size()) + ": it has no shape");
}

void PolygonCollider2D::addShapes(const glm::mat2& frame, ShapeList& out) const
{
    if (points_.size() < 3) return;
    std::vector<b2Vec2> p;
    for (const glm::vec2& point : points_) {
        // The offset is added before the frame, so it is scaled and mirrored too: at scale 2,
        // offset (1,0) and point (0.5,0) give (3,0).
        const glm::vec2 q = frame * (offset() + point);
        p.emplace_back(q.x, q.y);
    }
    // A mirroring transform turns the winding around as well.
    if (twiceArea(p) < 0.0f) std::reverse(p.begin(), p.end());
    if (p.size() <= b2_maxPolygonVertices && isConvex(p)) {
        out.addConvex(std::move(p));
        return;
    }
    if (!triangulate(std::move(p), out) && !reportedCrossing_) {
        reportedCrossing_ = true;
        const GameObject& o = gameObject();
        Log::line((o.sourceFile().empty() ? "" : o.sourceFile() + ": ") + "PolygonCollider2D on '" + o.name() +
                  "': its points cross each other; only part of the shape is used");
    }
}

void PolygonCollider2D::declareFields(Fields& fields)
{
    Collider2D::declareFields(fields);
    fields("points", points_);
}

} // namespace engine
