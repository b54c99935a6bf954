/*
 * Keeps the Box2D body of one game object in step with its transform, colliders and Rigidbody2D,
 * in both directions. Changes set flags and queue the body on lists_.moved; sync later creates,
 * rebuilds or places it, and writeBack carries simulated motion to the transform after the solver
 * ran. placed_ and placedStamp_ remember what was last read from the transform, bodyPosition_ and
 * bodyAngle_ the pose last exchanged with Box2D, so neither direction mistakes the other's writes
 * for new motion. While the world stands, placing may wait on lists_.unplaced, though pairs_ is
 * told the new pose at once.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/core/CheckedNumber.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ScriptMovedPairs.h"
#include "engine/physics/ShapeList.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {
// Unity's default material: some friction, no bounce.
constexpr float kFriction = 0.4f;

// sync compares with frame_, the frame the fixtures were built with, so small drifts add up until
// they pass the tolerance: from scale 1, 1.00005 keeps the shapes and 1.001 rebuilds them.
bool sameFrame(const glm::mat2& a, const glm::mat2& b)
{
    // Rotating a transform leaves its frame alone up to rounding; only a real change of scale rebuilds.
    constexpr float tolerance = 1e-4f;
    return std::fabs(a[0][0] - b[0][0]) < tolerance && std::fabs(a[0][1] - b[0][1]) < tolerance &&
           std::fabs(a[1][0] - b[1][0]) < tolerance && std::fabs(a[1][1] - b[1][1]) < tolerance;
}

bool usable(const Placement& p)
{
    const glm::mat2& f = p.frame;
    return ShapeList::inBounds(p.position) && std::isfinite(p.angle) &&
           ShapeList::inBounds(b2Vec2(f[0][0], f[0][1])) && ShapeList::inBounds(b2Vec2(f[1][0], f[1][1]));
}

// Box2D keeps a dynamic body's rotational inertia about its origin and takes the centre's part away
// in float: shapes far from the origin for their size leave nothing after that, and it asserts.
// True when the shapes so far with `shape` added keep a clear margin.
bool spreadIsSafe(const b2Body& body, const b2Shape& shape)
{
    // ComputeMass gives the inertia about the body's origin, so the centre's part, mass times
    // squared distance, comes off at the end. A circle of radius 0.5 at distance d keeps 0.125 /
    // (0.125 + d * d) of it, which stays above 1e-4 up to about 35 units.
    double mass = 0.0, cx = 0.0, cy = 0.0, inertia = 0.0;
    auto add = [&](const b2Shape& s) {
        b2MassData data;
        s.ComputeMass(&data, 1.0f);
        mass += data.mass;
        cx += static_cast<double>(data.mass) * data.center.x;
        cy += static_cast<double>(data.mass) * data.center.y;
        inertia += data.I;
    };
    add(shape);
    for (const b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext()) add(*f->GetShape());
    if (!(mass > 0.0)) return true;
    cx /= mass;
    cy /= mass;
    const double central = inertia - mass * (cx * cx + cy * cy);
    return std::isfinite(inertia) && central > 1e-4 * inertia;
}

bool sameBits(const glm::mat2& a, const glm::mat2& b)
{
    std::uint32_t x[4];
    std::uint32_t y[4];
    std::memcpy(x, &a, sizeof x);
    std::memcpy(y, &b, sizeof y);
    return ((x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2]) | (x[3] ^ y[3])) == 0;
}

// The transform Box2D's SetTransform makes of a position and angle, to the bit: it takes the
// sine and cosine from one sincosf.
b2Transform poseAt(const b2Vec2& position, float angle)
{
    b2Transform pose;
    pose.p = position;
    ::sincosf(angle, &pose.q.s, &pose.q.c);
    return pose;
}

b2Vec2 finiteOrZero(const glm::vec2& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) ? b2Vec2(v.x, v.y) : b2Vec2(0.0f, 0.0f);
}

b2BodyType toBox2d(Rigidbody2D::BodyType type)
{
    switch (type) {
    case Rigidbody2D::BodyType::Static: return b2_staticBody;
    case Rigidbody2D::BodyType::Kinematic: return b2_kinematicBody;
    case Rigidbody2D::BodyType::Dynamic: return b2_dynamicBody;
    }
    return b2_staticBody;
}
} // namespace

// Holds only for fixtures made by buildFixtures, which stores the address of the ColliderShapes as
// user data; the pointer is followed unchecked.
ColliderShapes& shapesOf(const b2Fixture& fixture)
{
    return *reinterpret_cast<ColliderShapes*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

// Splits the 2-D part of the matrix into a turn, taken from the x axis, and a frame with the scale
// and shear left over, so that turning needs no new shapes. A quarter turn with scale (2, 3) has
// the axes (0, 2) and (-3, 0): the angle is pi/2 and the frame has the columns (2, 0) and (0, 3).
Placement Placement::of(const Transform& transform)
{
    const glm::mat4 m = transform.localToWorld();
    const glm::vec2 x(m[0]);
    const glm::vec2 y(m[1]);
    const b2Vec2 position(m[3].x, m[3].y);
    const glm::mat2 map(x, y);
    const float length = glm::length(x);
    if (length == 0.0f) return {position, 0.0f, map, map};
    const float c = x.x / length;
    const float s = x.y / length;
    const glm::mat2 unrotate(c, -s, s, c);
    return {position, std::atan2(s, c), unrotate * map, map};
}

// A pure move leaves the map's bits alone, so the angle and frame are reused without atan2 and
// compare exactly equal in sync.
Placement Placement::of(const Transform& transform, const Placement& last)
{
    const glm::mat4 m = transform.localToWorld();
    const glm::mat2 map{glm::vec2(m[0]), glm::vec2(m[1])};
    if (!sameBits(map, last.map)) return of(transform);
    return {b2Vec2(m[3].x, m[3].y), last.angle, last.frame, map};
}

// Climbs the parents of both, so the order of the arguments does not matter. An object does not
// contain itself: equal arguments give false.
bool oneContains(const GameObject& a, const GameObject& b)
{
    for (const Transform* t = a.transform().parent(); t != nullptr; t = t->parent()) {
        if (&t->gameObject() == &b) return true;
    }
    for (const Transform* t = b.transform().parent(); t != nullptr; t = t->parent()) {
        if (&t->gameObject() == &a) return true;
    }
    return false;
}

PhysicsBody::PhysicsBody(GameObject& object, b2World& world, ScriptMovedPairs& pairs, BodyLists& lists, std::uint64_t order)
    : object_(&object), key_(&object), world_(world), pairs_(pairs), lists_(lists), order_(order)
{
    object.transform().follow(this);
    transformMoved();
}

PhysicsBody::~PhysicsBody()
{
    if (GameObject* object = object_.get(); object != nullptr && object->transform().follower() == this)
        object->transform().follow(nullptr);
    // Both lists hold plain pointers, which would otherwise outlive this body.
    if (queued_) std::erase(lists_.moved, this);
    if (unplaced_) std::erase(lists_.unplaced, this);
    if (body_ == nullptr) return;
    // destroyFixtures also takes the fixtures out of pairs_, which DestroyBody knows nothing of.
    // DestroyBody removes attached joints too and reports them to the destruction listener.
    for (auto& shapes : colliders_) destroyFixtures(*shapes);
    world_.DestroyBody(body_);
}

void PhysicsBody::markChanged()
{
    changed_ = true;
    transformMoved();
}

void PhysicsBody::transformMoved()
{
    if (queued_) return;
    queued_ = true;
    lists_.moved.push_back(this);
}

Rigidbody2D* PhysicsBody::rigidbody() const
{
    Rigidbody2D* rb = rigidbody_.get();
    return rb != nullptr && !rb->destroyed() ? rb : nullptr;
}

void PhysicsBody::addCollider(Collider2D& collider)
{
    for (const auto& shapes : colliders_) {
        if (shapes->collider.get() == &collider) return;
    }
    // Allocated on its own so that its address stays put when colliders_ grows; the fixtures keep
    // that address as user data.
    auto shapes = std::make_unique<ColliderShapes>();
    shapes->collider = &collider;
    shapes->serial = collider.serial();
    colliders_.push_back(std::move(shapes));
    markChanged();
}

void PhysicsBody::removeCollider(const Collider2D& collider)
{
    auto it = std::find_if(colliders_.begin(), colliders_.end(),
                           [&](const auto& shapes) { return shapes->collider.get() == &collider; });
    if (it == colliders_.end()) return;
    // The fixtures go before the record they point to. Box2D then recomputes the mass from the
    // shapes left; the rebuild that markChanged asks for applies the component's mass again.
    destroyFixtures(**it);
    colliders_.erase(it);
    markChanged();
}

void PhysicsBody::setRigidbody(Rigidbody2D* rigidbody)
{
    rigidbody_ = rigidbody;
    markChanged();
}

bool PhysicsBody::empty() const { return colliders_.empty() && rigidbody() == nullptr; }

b2BodyType PhysicsBody::wantedType() const
{
    const Rigidbody2D* rb = rigidbody();
    return rb != nullptr ? toBox2d(rb->bodyType()) : b2_staticBody;
}

// Returns false when the object is gone or has no collider and no Rigidbody2D left, which is
// looked at only with contentChanged; the caller must then delete this body. A refused placement
// still returns true, and an existing Box2D body keeps its old pose.
bool PhysicsBody::sync(bool contentChanged, bool standing)
{
    queued_ = false;
    if (contentChanged) {
        const GameObject* object = object_.get();
        if (object == nullptr || object->destroyed()) return false;
        // Components destroyed without their handlers having run yet are gone all the same.
        for (auto it = colliders_.begin(); it != colliders_.end();) {
            Collider2D* c = (*it)->collider.get();
            if (c != nullptr && !c->destroyed()) {
                ++it;
                continue;
            }
            destroyFixtures(**it);
            it = colliders_.erase(it);
            changed_ = true;
        }
        if (empty()) return false;
    }

    // key_ is followed without asking whether the object lives: either the check above has just
    // passed, or no content changed since the last sync.
    const Transform& transform = key_->transform();
    const std::uint64_t stamp = transform.worldStamp();
    // writeBack stores the stamp of its own change to the transform, so simulated motion ends here
    // instead of being placed again.
    if (body_ != nullptr && !changed_ && stamp == placedStamp_ && body_->GetType() == wantedType()) return true;
    const Placement placement = Placement::of(transform, placed_);
    if (!usable(placement)) {
        refuse("its position, rotation or scale is not finite or lies beyond " + CheckedNumber::show(kWorldLimit));
        return true;
    }
    if (body_ == nullptr) {
        create(placement);
    } else {
        if (changed_ || body_->GetType() != wantedType() || !sameFrame(placement.frame, frame_)) {
            // New fixtures are made where Box2D holds the body.
            if (unplaced_) {
                std::erase(lists_.unplaced, this);
                placeInBox2d();
            }
            rebuild(placement);
        }
        if (placement.position != placed_.position || placement.angle != placed_.angle) place(placement, standing);
    }
    placedStamp_ = stamp;
    return true;
}

void PhysicsBody::create(const Placement& placement)
{
    b2BodyDef def;
    def.type = wantedType();
    def.position = placement.position;
    def.angle = placement.angle;
    if (const Rigidbody2D* rb = rigidbody()) {
        def.gravityScale = rb->gravityScale();
        def.fixedRotation = rb->freezeRotation();
        def.linearVelocity = finiteOrZero(rb->velocity());
        const float spin = glm::radians(rb->angularVelocity());
        def.angularVelocity = rb->freezeRotation() || !std::isfinite(spin) ? 0.0f : spin;
    }
    body_ = world_.CreateBody(&def);
    frame_ = placement.frame;
    for (auto& shapes : colliders_) buildFixtures(*shapes);
    // Must follow the last fixture: Box2D recomputes the mass from the shapes each time one is
    // created, which would undo it.
    applyMass();
    remember(placement);
    bodyPosition_ = body_->GetPosition();
    bodyAngle_ = body_->GetAngle();
    changed_ = false;
}

void PhysicsBody::rebuild(const Placement& placement)
{
    // The old fixtures leave while the body still has its old type, and the new ones join after
    // the change, so inScriptPairs is asked under the type each set lives with.
    for (auto& shapes : colliders_) destroyFixtures(*shapes);
    if (body_->GetType() != wantedType()) body_->SetType(wantedType());
    if (const Rigidbody2D* rb = rigidbody()) {
        body_->SetGravityScale(rb->gravityScale());
        if (body_->IsFixedRotation() != rb->freezeRotation()) body_->SetFixedRotation(rb->freezeRotation());
    } else {
        body_->SetGravityScale(1.0f);
    }
    frame_ = placement.frame;
    for (auto& shapes : colliders_) buildFixtures(*shapes);
    applyMass();
    changed_ = false;
}

void PhysicsBody::buildFixtures(ColliderShapes& shapes)
{
    const Collider2D* collider = shapes.collider.get();
    if (collider == nullptr) return;
    ShapeList list;
    collider->addShapes(frame_, list);
    b2FixtureDef def;
    def.density = 1.0f;
    def.friction = kFriction;
    def.isSensor = collider->isTrigger();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&shapes);
    int unsafe = 0;
    auto add = [&](const b2Shape& shape) {
        // Checked against the fixtures already on the body, other colliders' included, so the
        // order of adding decides which shape is left out.
        if (body_->GetType() == b2_dynamicBody && !spreadIsSafe(*body_, shape)) {
            ++unsafe;
            return;
        }
        def.shape = &shape;
        b2Fixture* fixture = body_->CreateFixture(&def);
        shapes.fixtures.push_back(fixture);
        if (inScriptPairs()) pairs_.add(*fixture);
    };
    for (const b2PolygonShape& p : list.polygons) add(p);
    for (const b2CircleShape& c : list.circles) add(c);
    if (unsafe > 0)
        refuse("a shape of its " + ComponentRegistry::nameOf(*collider) +
               " lies too far from the body's origin for its size to turn about it; it is left out");
    if (list.outOfBounds > 0)
        refuse("a shape of its " + ComponentRegistry::nameOf(*collider) + " is not finite or reaches beyond " +
               CheckedNumber::show(kWorldLimit) + "; it is left out");
}

void PhysicsBody::destroyFixtures(ColliderShapes& shapes)
{
    // Without a body there are no fixtures, so body_ may still be null here. pairs_ is told first,
    // while the fixture exists.
    for (b2Fixture* fixture : shapes.fixtures) {
        if (inScriptPairs()) pairs_.remove(*fixture);
        body_->DestroyFixture(fixture);
    }
    shapes.fixtures.clear();
}

void PhysicsBody::applyMass()
{
    const Rigidbody2D* rb = rigidbody();
    if (rb == nullptr || body_->GetType() != b2_dynamicBody) return;
    // The shapes give the spread (centre, inertia); the component gives the mass.
    b2MassData data;
    body_->GetMassData(&data);
    const float mass = std::max(rb->mass(), 1e-4f);
    if (data.mass > 0.0f) {
        // Inertia grows in proportion to mass for a given shape: a centred 2 by 2 box at density 1
        // has mass 4 and inertia 2.667, so a component mass of 2 gives 1.333.
        data.I *= mass / data.mass;
    } else {
        data.center.SetZero();
        data.I = 0.0f;
    }
    data.mass = mass;
    // Box2D asserts that the inertia about the centre stays positive, for a body that turns (one
    // that doesn't keeps none, and its centre's distance is all of I); a mass so large that it
    // overflows keeps the shapes' own.
    const float central = data.I - data.mass * b2Dot(data.center, data.center);
    const bool turns = !body_->IsFixedRotation();
    if (!std::isfinite(data.I) || (turns && data.I > 0.0f && !(central > 1e-4f * data.I))) {
        refuse("its Rigidbody2D mass " + CheckedNumber::show(rb->mass()) + " is beyond what Box2D can take; the shapes' own is used");
        return;
    }
    body_->SetMassData(&data);
}

void PhysicsBody::place(const Placement& placement, bool standing)
{
    // Comes first, because setBox2dPose and movedInScriptPairs read placed_.
    remember(placement);
    // Nothing in Box2D looks at a body that is not dynamic while it does not step; queries and
    // the next step place it first.
    if (standing && inScriptPairs()) {
        // Several moves while waiting share one list entry; Box2D gets the last placed_.
        if (!unplaced_) {
            unplaced_ = true;
            lists_.unplaced.push_back(this);
        }
        movedInScriptPairs(true);
        return;
    }
    setBox2dPose();
    movedInScriptPairs(false);
}

void PhysicsBody::placeInBox2d()
{
    if (!unplaced_) return;
    unplaced_ = false;
    setBox2dPose();
}

void PhysicsBody::setBox2dPose()
{
    body_->SetTransform(placed_.position, placed_.angle);
    // Read back so that writeBack does not take this placement for motion.
    bodyPosition_ = body_->GetPosition();
    bodyAngle_ = body_->GetAngle();
}

void PhysicsBody::remember(const Placement& placement) { placed_ = placement; }

void PhysicsBody::movedInScriptPairs(bool standing)
{
    if (!inScriptPairs()) return;
    const b2Transform pose = standing ? poseAt(placed_.position, placed_.angle) : body_->GetTransform();
    for (auto& shapes : colliders_) {
        for (b2Fixture* fixture : shapes->fixtures) {
            b2AABB box = fixture->GetAABB(0);
            // Box2D is behind: the box it will give the fixture once the body is placed there.
            if (standing) fixture->GetShape()->ComputeAABB(&box, pose, 0);
            pairs_.moved(*fixture, box, pose);
        }
    }
}

void PhysicsBody::refuse(const std::string& why)
{
    // Only the first refusal of a body is logged; later ones, for other reasons too, stay silent.
    if (refused_) return;
    refused_ = true;
    const GameObject* object = object_.get();
    Log::line("physics: object '" + (object != nullptr ? object->name() : std::string("?")) + "': " + why);
}

void PhysicsBody::writeBack()
{
    if (body_ == nullptr || body_->GetType() == b2_staticBody) return;
    if (Rigidbody2D* rb = rigidbody()) {
        const b2Vec2 v = body_->GetLinearVelocity();
        rb->recordMotion({v.x, v.y}, glm::degrees(body_->GetAngularVelocity()));
    }
    const b2Vec2 position = body_->GetPosition();
    const float angle = body_->GetAngle();
    // Box2D's angle is kept apart from placed_.angle because it counts on through full turns,
    // while atan2 stays within -pi to pi: 7.0 there is about 0.717 here.
    if (position == bodyPosition_ && angle == bodyAngle_) return;
    if (!ShapeList::inBounds(position) || !std::isfinite(angle)) {
        refuse("its motion left the world (not finite, or beyond " + CheckedNumber::show(kWorldLimit) + "); it is stopped where it was");
        body_->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        body_->SetAngularVelocity(0.0f);
        body_->SetTransform(bodyPosition_, bodyAngle_);
        return;
    }
    Transform& t = key_->transform();
    t.setPosition({position.x, position.y, t.position().z});
    // Turned by the difference, so a tilt about the other axes is kept: from 0.5 to 0.6 the
    // transform turns by 0.1 radians about z.
    if (angle != bodyAngle_) t.setRotation(glm::angleAxis(angle - bodyAngle_, glm::vec3(0, 0, 1)) * t.rotation());
    // Read from the transform, not from Box2D, so that the next sync, which reads it the same way,
    // finds no difference.
    const Placement placement = Placement::of(t, placed_);
    remember(placement);
    // A turn whose rounding changed the frame still rebuilds the shapes at the next sync.
    if (sameFrame(placement.frame, frame_)) placedStamp_ = t.worldStamp();
    bodyPosition_ = position;
    bodyAngle_ = angle;
    movedInScriptPairs(false);
}

} // namespace engine
