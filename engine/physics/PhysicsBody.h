#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class ScriptMovedPairs;
class Transform;

// The fixtures of one collider. Every fixture's user data points at the ColliderShapes it belongs to.
struct ColliderShapes {
    Ref<Collider2D> collider;
    std::uint64_t serial = 0;
    std::vector<b2Fixture*> fixtures;
};

ColliderShapes& shapesOf(const b2Fixture& fixture);

// Where a transform puts a body: the position and angle Box2D knows, and what is left of the
// transform's 2-D map once its rotation is taken out (scale, mirroring), which goes into the shapes.
struct Placement {
    // By default what a transform shrunk to nothing at the origin gives.
    b2Vec2 position{0.0f, 0.0f};
    float angle = 0.0f;
    glm::mat2 frame{0.0f};
    // The transform's 2-D map (rotation, scale, mirroring) the angle and frame come from.
    glm::mat2 map{0.0f};

    static Placement of(const Transform& transform);
    // The same, keeping the angle and frame of `last` when the map is the same to the bit: a
    // transform that only moved needs no atan2.
    static Placement of(const Transform& transform, const Placement& last);
};

// One is an ancestor of the other: such objects move together, so their shapes never meet.
bool oneContains(const GameObject& a, const GameObject& b);

class PhysicsBody;

// The physics' lists of bodies waiting for something, each body at most once on each.
struct BodyLists {
    // Moved or changed since the last sync.
    std::vector<PhysicsBody*> moved;
    // Placed while Box2D was not stepping: Box2D still holds an earlier pose of them.
    std::vector<PhysicsBody*> unplaced;
};

// The Box2D body of one object that has colliders or a Rigidbody2D, kept in step with the object:
// placed at its transform before each step, written back to it after (when the body moves itself).
// It follows its transform: a move, like a change of its components, puts it on the physics' list
// of bodies to sync (`moved`, each body once), so a sync need not look at the bodies that stood still.
class PhysicsBody : public TransformFollower {
public:
    PhysicsBody(GameObject& object, b2World& world, ScriptMovedPairs& pairs, BodyLists& lists, std::uint64_t order);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    GameObject* object() const { return object_.get(); }
    const GameObject* key() const { return key_; }
    // Empty until the first step after the object got its first physics component.
    b2Body* body() const { return body_; }
    Rigidbody2D* rigidbody() const;
    const glm::mat2& frame() const { return frame_; }

    void addCollider(Collider2D& collider);
    // Its fixtures go at once: nothing may meet it any more.
    void removeCollider(const Collider2D& collider);
    void setRigidbody(Rigidbody2D* rigidbody);
    bool empty() const;
    // A collider or the Rigidbody2D changed: rebuilt at the next sync.
    void markChanged();
    void transformMoved() override;
    // Its place among the bodies made: the order bodies are synced in.
    std::uint64_t order() const { return order_; }

    // Before the step: drops what was destroyed, the object included (looked for only when the
    // world's contents changed since the last sync), rebuilds what changed and places the body at
    // the transform if game code moved it. False when nothing is left and the body should go. A
    // transform that is not finite or lies beyond the world's limit is not followed (Box2D would
    // assert): the body is not made, or stays where it was, and the log says so once. While
    // `standing` (Box2D is not stepping) a body that is not dynamic is placed only in our own
    // broad-phase, and goes on the `unplaced` list until `placeInBox2d`.
    bool sync(bool contentChanged, bool standing);
    // Gives Box2D the pose the body was last placed at, if Box2D is behind; the physics then
    // empties the `unplaced` list it went through.
    void placeInBox2d();
    // After the step, of a body the sync kept: writes the pose of a body that moved itself back to
    // the transform; one that left the world (a velocity gone non-finite) is stopped where it last
    // was instead.
    void writeBack();

private:
    b2BodyType wantedType() const;
    void create(const Placement& placement);
    void rebuild(const Placement& placement);
    void buildFixtures(ColliderShapes& shapes);
    void destroyFixtures(ColliderShapes& shapes);
    void applyMass();
    void place(const Placement& placement, bool standing);
    // Box2D's body goes where the transform last put it.
    void setBox2dPose();
    void remember(const Placement& placement);
    bool inScriptPairs() const { return body_->GetType() != b2_dynamicBody; }
    // Tells our broad-phase the body's fixtures are now as Box2D's (`standing` false) or as they will be once placed.
    void movedInScriptPairs(bool standing);
    // Logs, once for the body, why something of it is kept out of Box2D.
    void refuse(const std::string& why);

    Ref<GameObject> object_;
    // The object's address, kept after it has gone; while the world's contents have not changed
    // since the last sync, the object it points at is still there.
    GameObject* key_;
    b2World& world_;
    ScriptMovedPairs& pairs_;
    BodyLists& lists_;
    std::uint64_t order_;
    // On the `moved` list, waiting for the next sync.
    bool queued_ = false;
    // On the `unplaced` list: Box2D holds an earlier pose than `placed_`.
    bool unplaced_ = false;
    b2Body* body_ = nullptr;
    Ref<Rigidbody2D> rigidbody_;
    std::vector<std::unique_ptr<ColliderShapes>> colliders_;
    bool changed_ = true;
    bool refused_ = false;
    glm::mat2 frame_{1.0f};
    // Where the transform put the body when it was last placed or wrote back, and the body's own pose then.
    Placement placed_;
    b2Vec2 bodyPosition_{0.0f, 0.0f};
    float bodyAngle_ = 0.0f;
    // The transform's world stamp the body is in step with: while it holds, sync has nothing to do.
    std::uint64_t placedStamp_ = 0;
};

} // namespace engine
