/*
 * Turns the touching fixture pairs of a step into begin messages for the components on both sides.
 * Calls to touching() collect pairs, then dispatch() reduces them to one per collider pair, picks
 * those absent from the previous dispatch and delivers them. The keys of the current pairs are
 * kept for the next comparison, so a lasting contact is told once, and one that stops and returns
 * is told again. Contact points are worked out before any message goes out.
 */
#include "engine/physics/ContactDispatch.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsBody.h"

#include <algorithm>

namespace engine {

namespace {
// Still there to be told: not destroyed (even earlier in this frame), enabled, on an active object.
bool alive(const Ref<Collider2D>& ref)
{
    const Collider2D* c = ref.get();
    return c != nullptr && !c->destroyed() && c->enabled() && !c->gameObject().destroyed() &&
           c->gameObject().activeInHierarchy();
}

// The centre of the two boxes' overlap: x ranges 0 to 2 and 1 to 3 overlap from 1 to 2, giving
// 1.5. If the boxes are apart, it is the middle of the gap between them.
glm::vec2 boxMeeting(const FixtureAt& a, const FixtureAt& b)
{
    const b2AABB& p = *a.box;
    const b2AABB& q = *b.box;
    const b2Vec2 low = b2Max(p.lowerBound, q.lowerBound);
    const b2Vec2 high = b2Min(p.upperBound, q.upperBound);
    return {0.5f * (low.x + high.x), 0.5f * (low.y + high.y)};
}
} // namespace

// Recomputes the contact from the shapes at the given poses and averages its world points, one or
// two of them, so two boxes resting on each other meet at the middle of their shared edge.
glm::vec2 contactPoint(const FixtureAt& a, const FixtureAt& b)
{
    const b2Shape* sa = a.fixture->GetShape();
    const b2Shape* sb = b.fixture->GetShape();
    const b2Transform& xa = *a.pose;
    const b2Transform& xb = *b.pose;
    const bool circleA = sa->GetType() == b2Shape::e_circle;
    const bool circleB = sb->GetType() == b2Shape::e_circle;
    b2Manifold manifold;
    manifold.pointCount = 0;
    b2WorldManifold world;
    if (circleA && circleB) {
        b2CollideCircles(&manifold, static_cast<const b2CircleShape*>(sa), xa, static_cast<const b2CircleShape*>(sb), xb);
        world.Initialize(&manifold, xa, sa->m_radius, xb, sb->m_radius);
    } else if (circleB) {
        b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(sa), xa,
                                  static_cast<const b2CircleShape*>(sb), xb);
        world.Initialize(&manifold, xa, sa->m_radius, xb, sb->m_radius);
    } else if (circleA) {
        // Box2D takes the polygon first, so the sides are swapped here, and Initialize must get
        // poses and radii in that same swapped order. The point is in world coordinates, so the
        // swap doesn't affect the result.
        b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(sb), xb,
                                  static_cast<const b2CircleShape*>(sa), xa);
        world.Initialize(&manifold, xb, sb->m_radius, xa, sa->m_radius);
    } else {
        b2CollidePolygons(&manifold, static_cast<const b2PolygonShape*>(sa), xa, static_cast<const b2PolygonShape*>(sb), xb);
        world.Initialize(&manifold, xa, sa->m_radius, xb, sb->m_radius);
    }
    // The shapes may not overlap at these poses; world.points is then unset and the average would
    // divide by zero, so the boxes decide.
    if (manifold.pointCount == 0) return boxMeeting(a, b);
    b2Vec2 sum(0.0f, 0.0f);
    for (int32 i = 0; i < manifold.pointCount; ++i) sum += world.points[i];
    sum *= 1.0f / static_cast<float>(manifold.pointCount);
    return {sum.x, sum.y};
}

void ContactDispatch::touching(const FixtureAt& a, const FixtureAt& b)
{
    std::uint64_t sa = shapesOf(*a.fixture).serial;
    std::uint64_t sb = shapesOf(*b.fixture).serial;
    // The smaller serial goes first and the fixtures swap along with it, so a pair has one key
    // whichever way round it is reported: (7, 3) and (3, 7) both become (3, 7).
    if (sa < sb) now_.push_back({{sa, sb}, a, b});
    else now_.push_back({{sb, sa}, b, a});
}

void ContactDispatch::dispatch()
{
    // Sorting puts equal keys side by side for unique, and leaves before_ sorted for the next
    // dispatch's binary search. A collider made of several fixtures can report the same pair
    // repeatedly; one entry survives.
    std::sort(now_.begin(), now_.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    now_.erase(std::unique(now_.begin(), now_.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }),
               now_.end());
    // Everything is read from Box2D before any handler runs: handlers may remove fixtures.
    std::vector<Begin> begins;
    for (const Touch& t : now_) {
        // Already touching at the last dispatch, so this is no beginning.
        if (std::binary_search(before_.begin(), before_.end(), t.key)) continue;
        begins.push_back({shapesOf(*t.a.fixture).collider, shapesOf(*t.b.fixture).collider, contactPoint(t.a, t.b),
                           t.a.fixture->IsSensor() || t.b.fixture->IsSensor()});
    }
    // The history is replaced before handlers run, so it holds exactly this dispatch's pairs
    // whatever the handlers do.
    before_.clear();
    for (const Touch& t : now_) before_.push_back(t.key);
    now_.clear();

    for (const Begin& begin : begins) {
        // Each side is told in turn, the collider with the smaller serial first. If its handlers
        // destroy or disable either collider, the second call finds that out and tells nobody.
        deliver(begin, begin.a, begin.b);
        deliver(begin, begin.b, begin.a);
    }
}

void ContactDispatch::deliver(const Begin& begin, const Ref<Collider2D>& own, const Ref<Collider2D>& other)
{
    if (!alive(own) || !alive(other)) return;
    GameObject& object = own->gameObject();
    // Handlers may add components (they are told too) or destroy either side (then the rest are not).
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        // Checked again for each component, since the previous handler may have ended either side.
        if (!alive(own) || !alive(other)) return;
        Component* c = object.components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (begin.trigger) {
            c->runHandler("OnTriggerEnter2D", [&] { c->OnTriggerEnter2D(*other); });
        } else {
            // Built anew for each component, so the body reflects what earlier handlers changed,
            // while the point stays as measured before delivery.
            const Collision2D collision{*other, *own, other->gameObject(), other->attachedRigidbody(), begin.point};
            c->runHandler("OnCollisionEnter2D", [&] { c->OnCollisionEnter2D(collision); });
        }
    }
}

} // namespace engine
