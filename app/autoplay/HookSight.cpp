/*
 * Reduces the level to circles and boxes and casts the hook's circle against them. look() rebuilds
 * the list from the colliders and compares it with the previous one to get velocities; along()
 * then takes the nearest result of touch() over all shapes. setReach() has to come before along():
 * the reach starts with length and speed 0, and touch() divides by that speed for moving shapes.
 * Answers are as fresh as the last look().
 */
#include "app/autoplay/HookSight.h"

#include "app/autoplay/CatchValue.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "round/CatchCatalogue.h"
#include "round/Hook.h"
#include "round/wagonController.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// A speed from two looks further apart than this is stale.
constexpr double kMotionWindow = 0.25;

// A name without a contact entry isn't ignored; it still has to pass the collider test in
// touchable().
bool ignoredByHook(const std::string& name)
{
    const CatchCatalogue::Contact* contact = CatchCatalogue::current().contactWith(name);
    return contact != nullptr && *contact == CatchCatalogue::Contact::passes;
}

bool caughtThroughTrigger(const std::string& name)
{
    const CatchCatalogue::Catch* c = CatchCatalogue::current().catchNamed(name);
    return c != nullptr && c->caughtThroughTrigger;
}

// The object's live colliders in order, without gathering them: the bot looks at every object often.
template <class F>
void forEachCollider(const engine::GameObject& object, F&& visit)
{
    for (const auto& c : object.components()) {
        if (c->destroyed()) continue;
        if (const auto* collider = c->as<engine::Collider2D>()) visit(*collider);
    }
}
} // namespace

bool HookSight::touchable(const engine::GameObject& object)
{
    if (ignoredByHook(object.name())) return false;
    // The hook and the cart have to be left out, or a line starting at the cart could report them
    // as its first touch.
    if (object.getComponent<Hook>() != nullptr || object.getComponent<wagonController>() != nullptr) return false;
    if (CatchValue::isOnHook(object)) return false;
    bool solid = false;
    forEachCollider(object, [&solid](const engine::Collider2D& c) { solid = solid || (c.enabled() && !c.isTrigger()); });
    // The fat devil is a trigger, and the hook running out catches it all the same.
    return solid || caughtThroughTrigger(object.name());
}

void HookSight::addShapes(engine::GameObject& object)
{
    const glm::mat4 toWorld = object.transform().localToWorld();
    // The first two matrix columns are the object's local axes in world space: their lengths give
    // the scale, their directions the rotation.
    const glm::vec2 ex(toWorld[0]);
    const glm::vec2 ey(toWorld[1]);
    const glm::vec2 scale(glm::length(ex), glm::length(ey));
    // A flattened object has no direction along that axis, and the divisions below would be by
    // zero.
    if (scale.x <= 0 || scale.y <= 0) return;
    auto point = [&toWorld](const glm::vec2& local) { return glm::vec2(toWorld * glm::vec4(local, 0, 1)); };
    auto box = [&](const glm::vec2& centreLocal, const glm::vec2& halfLocal) {
        Shape s;
        s.object = &object;
        s.round = false;
        s.centre = point(centreLocal);
        s.axisX = ex / scale.x;
        s.axisY = ey / scale.y;
        // The axes are unit length, so the scale goes into the half size: half (0.5, 0.5) under
        // scale (2, 1) becomes (1, 0.5).
        s.half = halfLocal * scale;
        shapes_.push_back(s);
    };
    forEachCollider(object, [&](const engine::Collider2D& c) {
        if (!c.enabled()) return;
        if (const auto* circle = c.as<engine::CircleCollider2D>()) {
            Shape s;
            s.object = &object;
            s.centre = point(c.offset());
            s.radius = circle->radius() * std::max(scale.x, scale.y);
            shapes_.push_back(s);
        } else if (const auto* rect = c.as<engine::BoxCollider2D>()) {
            box(c.offset(), rect->size() * 0.5f);
        } else if (const auto* polygon = c.as<engine::PolygonCollider2D>()) {
            // With no points, lo and hi would keep their extreme starting values and produce a
            // meaningless box.
            if (polygon->points().empty()) return;
            glm::vec2 lo(std::numeric_limits<float>::max());
            glm::vec2 hi(std::numeric_limits<float>::lowest());
            for (const glm::vec2& p : polygon->points()) {
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            // A polygon is stood in for by its bounding box in local space, which still turns with
            // the object. Points (0,0), (2,1) and (1,3) give centre (1, 1.5) and half size (1,
            // 1.5).
            box(c.offset() + (lo + hi) * 0.5f, (hi - lo) * 0.5f);
        }
    });
}

void HookSight::look(const engine::World& world, double now)
{
    // The swap keeps the last look for comparison and lets its older buffer be refilled without
    // allocating.
    previous_.swap(shapes_);
    shapes_.clear();
    for (engine::GameObject* o : world.activeObjects()) {
        if (o->getComponent<engine::Collider2D>() != nullptr && touchable(*o)) addShapes(*o);
    }
    const double elapsed = now - lookedAt_;
    // Outside this window all velocities stay 0 and the shapes count as standing still. Inside it,
    // a centre that moved 0.2 units in 0.1 s gets a speed of 2.
    if (elapsed > 0 && elapsed < kMotionWindow) {
        for (Shape& s : shapes_) {
            for (const Shape& p : previous_) {
                if (p.object.get() == s.object.get()) {
                    s.velocity = (s.centre - p.centre) / static_cast<float>(elapsed);
                    break;
                }
            }
        }
    }
    lookedAt_ = now;
}

float HookSight::touch(const Shape& shape, const glm::vec2& from, const glm::vec2& dir, float lead) const
{
    // Where a moving shape will be when the hook gets there.
    glm::vec2 centre = shape.centre;
    if (shape.velocity != glm::vec2(0.0f)) {
        // Estimated from where the shape is now: launched in 0.2 s at something 3 units away with
        // speed 6, the hook arrives after 0.7 s, so a shape moving at 1 unit per second is tested
        // 0.7 units further on.
        const float arrival = lead + glm::length(centre - from) / reach_.speed;
        centre += shape.velocity * arrival;
    }
    const glm::vec2 m = from - centre;
    if (shape.round) {
        // Adding the hook's radius to the shape's turns the moving circle into a ray. For a centre
        // 5 units straight ahead and r = 1, b is -5, c is 24 and disc is 1, so the touch comes at
        // 5 - 1 = 4.
        const float r = shape.radius + reach_.radius;
        const float b = glm::dot(m, dir);
        const float c = glm::dot(m, m) - r * r;
        // The circles overlap at the start, so the touch is immediate.
        if (c <= 0) return 0;
        const float disc = b * b - c;
        // Either the line passes by the circle or the circle lies behind the start.
        if (disc < 0 || b > 0) return -1;
        return -b - std::sqrt(disc);
    }
    // A box grown by the hook's radius (a little generous at the corners).
    const glm::vec2 p(glm::dot(m, shape.axisX), glm::dot(m, shape.axisY));
    const glm::vec2 d(glm::dot(dir, shape.axisX), glm::dot(dir, shape.axisY));
    const glm::vec2 half = shape.half + glm::vec2(reach_.radius);
    // Narrows the stretch of the run that lies inside the box, one axis at a time. Starting at 0
    // rules out a box behind the hook and returns 0 for one it already overlaps. From 5 units in
    // front of a box with half size 1, the stretch is 4 to 6 and the answer is 4.
    float enter = 0;
    float leave = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 2; ++axis) {
        // Running parallel to this axis's sides, the hook is between them for the whole run or not
        // at all, and dividing by d would blow up.
        if (std::fabs(d[axis]) < 1e-6f) {
            if (std::fabs(p[axis]) > half[axis]) return -1;
            continue;
        }
        float t0 = (-half[axis] - p[axis]) / d[axis];
        float t1 = (half[axis] - p[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return -1;
    }
    return enter;
}

HookSight::Hit HookSight::along(const glm::vec2& dir, float lead) const
{
    const glm::vec2 from = reach_.pivot + dir * reach_.start;
    Hit best;
    // Starting from the full run makes anything beyond the hook's range a miss.
    float nearest = reach_.length;
    for (const Shape& s : shapes_) {
        // The object may have been destroyed since the last look().
        if (!s.object) continue;
        const float t = touch(s, from, dir, lead);
        if (t < 0 || t > nearest) continue;
        nearest = t;
        best.object = s.object.get();
        // Measured from the pivot, so start is added back; scoreOf() takes it off again to get the
        // run.
        best.distance = reach_.start + t;
    }
    return best;
}
