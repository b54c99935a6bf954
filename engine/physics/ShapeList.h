#pragma once

#include <box2d/box2d.h>

#include <vector>

namespace engine {

// The Box2D shapes of one collider, in its body's frame.
struct ShapeList {
    std::vector<b2PolygonShape> polygons;
    std::vector<b2CircleShape> circles;
    // Shapes left out for reaching beyond the world's limit or holding a non-finite number.
    int outOfBounds = 0;

    // A convex polygon of at most b2_maxPolygonVertices corners; one too small or thin for Box2D
    // (a collider scaled to nothing), or too big, is left out, and false returned.
    bool addConvex(std::vector<b2Vec2> corners);
    bool addCircle(const b2Vec2& centre, float radius);

    // Finite and within the world's limit: what Box2D can take without asserting.
    static bool inBounds(const b2Vec2& point);
};

} // namespace engine
