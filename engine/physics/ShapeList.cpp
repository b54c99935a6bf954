#include "engine/physics/ShapeList.h"

#include "engine/core/CheckedNumber.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Taken about the first corner, as Box2D does: far from the origin, products of whole
// coordinates would lose the area in rounding.
float signedArea(const std::vector<b2Vec2>& p)
{
    float twice = 0.0f;
    for (std::size_t i = 1; i + 1 < p.size(); ++i) twice += b2Cross(p[i] - p[0], p[i + 1] - p[0]);
    return 0.5f * twice;
}
} // namespace

bool ShapeList::inBounds(const b2Vec2& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y) && std::fabs(point.x) <= kWorldLimit &&
           std::fabs(point.y) <= kWorldLimit;
}

bool ShapeList::addConvex(std::vector<b2Vec2> corners)
{
    if (!std::all_of(corners.begin(), corners.end(), [](const b2Vec2& c) { return inBounds(c); })) {
        ++outOfBounds;
        return false;
    }
    // Box2D welds corners closer than half a slop and asserts when fewer than three remain: drop
    // such corners here (any two, not only neighbours) and refuse what is left too small.
    std::vector<b2Vec2> kept;
    for (const b2Vec2& c : corners) {
        const bool near = std::any_of(kept.begin(), kept.end(), [&](const b2Vec2& k) {
            return b2DistanceSquared(c, k) <= b2_linearSlop * b2_linearSlop;
        });
        if (!near) kept.push_back(c);
    }
    if (kept.size() < 3 || kept.size() > b2_maxPolygonVertices) return false;
    if (std::fabs(signedArea(kept)) < b2_linearSlop * b2_linearSlop) return false;
    b2PolygonShape shape;
    shape.Set(kept.data(), static_cast<int32>(kept.size()));
    polygons.push_back(shape);
    return true;
}

bool ShapeList::addCircle(const b2Vec2& centre, float radius)
{
    if (!inBounds(centre) || !std::isfinite(radius) || radius > kWorldLimit) {
        ++outOfBounds;
        return false;
    }
    if (!(radius > 0.0f)) return false;
    b2CircleShape shape;
    shape.m_p = centre;
    shape.m_radius = radius;
    circles.push_back(shape);
    return true;
}

} // namespace engine
