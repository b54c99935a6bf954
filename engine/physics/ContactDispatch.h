#pragma once

#include "engine/core/Ref.h"

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Collider2D;

// Turns the pairs of colliders that touch after each step into begin events. A pair is reported
// once, when it starts touching, and not again until it has separated: switching one collider to
// a trigger and back, a rebuilt shape or a change of body type while they touch reports nothing
// new. The kind is decided when the touch begins: a trigger contact if either is a trigger then.
class ContactDispatch {
public:
    // Notes a pair of fixtures that touch after this step (in any order, any number of times).
    void touching(const b2Fixture& a, const b2Fixture& b);
    // Sends OnCollisionEnter2D or OnTriggerEnter2D to every component of both objects for each pair
    // that touches now and did not at the previous step; forgets the pairs that separated.
    // `beforeMeeting` runs once before the first meeting point is read from Box2D.
    void dispatch(const std::function<void()>& beforeMeeting);

private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    struct Touch {
        Key key;
        const b2Fixture* a;
        const b2Fixture* b;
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
glm::vec2 contactPoint(const b2Fixture& a, const b2Fixture& b);

} // namespace engine
