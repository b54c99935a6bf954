#pragma once

#include "engine/core/Ref.h"

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Collider2D;

// A fixture as it was found touching: its body's pose and its tight box then (Box2D's own, or
// those our broad-phase of script-moved pairs keeps while Box2D has not been told yet).
struct FixtureAt {
    const b2Fixture* fixture;
    const b2Transform* pose;
    const b2AABB* box;
};

// Turns the pairs of colliders that touch after each step into begin events. A pair is reported
// once, when it starts touching, and not again until it has separated: switching one collider to
// a trigger and back, a rebuilt shape or a change of body type while they touch reports nothing
// new. The kind is decided when the touch begins: a trigger contact if either is a trigger then.
class ContactDispatch {
public:
    // Notes a pair of fixtures that touch after this step (in any order, any number of times);
    // their poses and boxes must last until the dispatch.
    void touching(const FixtureAt& a, const FixtureAt& b);
    // Sends OnCollisionEnter2D or OnTriggerEnter2D to every component of both objects for each pair
    // that touches now and did not at the previous step; forgets the pairs that separated.
    void dispatch();

private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    struct Touch {
        Key key;
        FixtureAt a;
        FixtureAt b;
    };
    struct Begin {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        glm::vec2 point;
        bool trigger;
    };

    static void deliver(const Begin& begin, const Ref<Collider2D>& own, const Ref<Collider2D>& other);

    std::vector<Touch> now_;
    std::vector<Key> before_;
};

// Where two touching fixtures meet, in world coordinates.
glm::vec2 contactPoint(const FixtureAt& a, const FixtureAt& b);

} // namespace engine
