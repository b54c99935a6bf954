#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/ContactDispatch.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/ScriptMovedPairs.h"

#include <box2d/box2d.h>
#include <cstdint>
#include <glm/glm.hpp>

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class SpringJoint2D;
class World;

// The 2-D physics of one world, on Box2D. Each step (the frame's physics phase, before Update):
// bodies are made, rebuilt or removed as their components came and went, placed at their
// transforms where game code moved them, simulated for the frame's time (Box2D's solver runs only
// while something moves by itself), and dynamic and kinematic bodies write their pose back; then
// the begin events of new contacts are sent.
class Physics2D {
public:
    // Gives `world` its physics (World::physics) and runs it, followed by the pointer events on
    // objects with colliders, in the world's physics phase. Objects that already exist are taken in.
    static Physics2D& install(World& world);

    explicit Physics2D(const World& owner);
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // One step of `dt` seconds; nothing moves or begins while the game's clock stands (dt 0).
    void step(float dt);
    // (0, -9.81) units per second squared.
    glm::vec2 gravity() const;

    // The topmost collider containing the world point (nearest the camera, that is the smallest
    // world z; then the one made last), or null. Triggers count. Sees the transforms as they are now.
    Collider2D* overlapPoint(const glm::vec2& point);
    std::vector<Collider2D*> overlapPointAll(const glm::vec2& point);

    // --- kept up to date by the physics components ---
    void add(Collider2D& collider);
    void remove(Collider2D& collider);
    void add(Rigidbody2D& rigidbody);
    void remove(Rigidbody2D& rigidbody);
    void add(SpringJoint2D& joint);
    void remove(SpringJoint2D& joint);
    // A shape, a trigger flag or a body setting of the object changed: rebuilt at the next step.
    void changed(const GameObject& object);
    void changed(SpringJoint2D& joint);
    // The body of this Rigidbody2D, once the physics has made it.
    b2Body* bodyOf(const Rigidbody2D& rigidbody) const;
    // The Box2D world itself, for measuring against bare Box2D (while the world stands, bodies
    // game code moved may still be where they were before).
    const b2World& box2d() const { return world_; }

private:
    struct Joint {
        Ref<SpringJoint2D> component;
        b2Joint* joint = nullptr;
        bool built = false;
        bool toBody = false;
    };
    class Listener;

    void takeIn(World& world);
    PhysicsBody& bodyFor(GameObject& object);
    PhysicsBody* find(const GameObject& object) const;
    void forget(const PhysicsBody& body);
    void sync();
    bool standing() const { return !movedLastStep_; }
    // Gives Box2D the poses of the bodies placed while it was not stepping.
    void placeInBox2d();
    void keepBroadPhase();
    void buildJoints();
    void destroyJoint(Joint& joint);
    void writeBack();
    void collectTouching();
    void touching(const FixtureAt& a, const FixtureAt& b);

    const World& owner_;
    // The owner's content version at the last sync: objects and components are destroyed only with a new one.
    long syncedContent_ = -1;
    // Something moved by itself in the last step, so the next one runs whole too (as the first
    // does). While not, the world stands: bodies that are not dynamic wait on `lists_.unplaced`
    // for a query or a step.
    bool movedLastStep_ = true;
    b2World world_;
    std::unique_ptr<Listener> listener_;
    b2Body* ground_;
    ScriptMovedPairs scriptPairs_;
    ContactDispatch dispatch_;
    // The bodies moved or changed since the last sync, in the order they were told, and those
    // waiting to be placed in Box2D; and the list being synced.
    BodyLists lists_;
    std::vector<PhysicsBody*> syncing_;
    std::uint64_t bodiesMade_ = 0;
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    std::unordered_map<const GameObject*, PhysicsBody*> byObject_;
    std::vector<Joint> joints_;
};

} // namespace engine
