#include "engine/physics/Physics2D.h"

#include "engine/core/World.h"
#include "engine/input/PointerEvents.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;

Collider2D* colliderOf(const b2Fixture& fixture)
{
    Collider2D* c = shapesOf(fixture).collider.get();
    return c != nullptr && !c->destroyed() && !c->gameObject().destroyed() ? c : nullptr;
}

// Whether Box2D's solver has anything to do: a dynamic body, a kinematic one with a velocity, a
// joint or a contact (contacts need a dynamic body). Bodies placed by game code need no solver.
bool anythingMoves(const b2World& world)
{
    if (world.GetJointCount() > 0 || world.GetContactCount() > 0) return true;
    for (const b2Body* b = world.GetBodyList(); b != nullptr; b = b->GetNext()) {
        if (b->GetType() == b2_dynamicBody) return true;
        if (b->GetType() != b2_kinematicBody) continue;
        const b2Vec2 v = b->GetLinearVelocity();
        if (v.x != 0.0f || v.y != 0.0f || b->GetAngularVelocity() != 0.0f) return true;
    }
    return false;
}
} // namespace

// Keeps joint records honest when Box2D removes joints with their body, and keeps objects that
// move together (parent and child) from pushing each other.
class Physics2D::Listener : public b2DestructionListener, public b2ContactFilter {
public:
    explicit Listener(Physics2D& physics) : physics_(physics) {}

    void SayGoodbye(b2Joint* joint) override
    {
        for (Joint& j : physics_.joints_) {
            if (j.joint == joint) j.joint = nullptr;
        }
    }
    // Fixtures always go before their body, so Box2D never removes one behind our back.
    void SayGoodbye(b2Fixture*) override {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override
    {
        const Collider2D* ca = colliderOf(*a);
        const Collider2D* cb = colliderOf(*b);
        return ca == nullptr || cb == nullptr || !oneContains(ca->gameObject(), cb->gameObject());
    }

private:
    Physics2D& physics_;
};

Physics2D& Physics2D::install(World& world)
{
    world.setPhysics(WorldPart<Physics2D>(new Physics2D(world), [](Physics2D* p) { delete p; }));
    Physics2D& physics = *world.physics();
    physics.takeIn(world);
    world.hooks().physics = [&physics, pointer = std::make_shared<PointerEvents>(physics)](float dt) {
        physics.step(dt);
        pointer->update();
    };
    return physics;
}

Physics2D::Physics2D(const World& owner)
    : owner_(owner), world_(b2Vec2(0.0f, -9.81f)), listener_(std::make_unique<Listener>(*this))
{
    // A body placed by game code against a sleeping body would not wake it, and their contact would
    // never be looked at: nothing sleeps. Levels hold only a handful of dynamic bodies.
    world_.SetAllowSleeping(false);
    world_.SetDestructionListener(listener_.get());
    world_.SetContactFilter(listener_.get());
    b2BodyDef def;
    ground_ = world_.CreateBody(&def);
}

Physics2D::~Physics2D()
{
    joints_.clear();
    byObject_.clear();
    bodies_.clear();
}

void Physics2D::takeIn(World& world)
{
    for (GameObject* object : world.activeObjects()) {
        for (const auto& c : object->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* collider = c->as<Collider2D>()) add(*collider);
            if (auto* rigidbody = c->as<Rigidbody2D>()) add(*rigidbody);
            if (auto* joint = c->as<SpringJoint2D>()) add(*joint);
        }
    }
}

glm::vec2 Physics2D::gravity() const
{
    const b2Vec2 g = world_.GetGravity();
    return {g.x, g.y};
}

// --- components ---

PhysicsBody& Physics2D::bodyFor(GameObject& object)
{
    if (PhysicsBody* body = find(object)) return *body;
    // An entry left by an object whose memory has been reused goes first.
    auto stale = byObject_.find(&object);
    if (stale != byObject_.end()) forget(*stale->second);
    bodies_.push_back(std::make_unique<PhysicsBody>(object, world_, scriptPairs_, lists_, bodiesMade_++));
    byObject_[&object] = bodies_.back().get();
    return *bodies_.back();
}

PhysicsBody* Physics2D::find(const GameObject& object) const
{
    auto it = byObject_.find(&object);
    return it != byObject_.end() && it->second->object() == &object ? it->second : nullptr;
}

void Physics2D::forget(const PhysicsBody& body)
{
    byObject_.erase(body.key());
    bodies_.erase(std::find_if(bodies_.begin(), bodies_.end(), [&](const auto& b) { return b.get() == &body; }));
}

void Physics2D::add(Collider2D& collider) { bodyFor(collider.gameObject()).addCollider(collider); }

void Physics2D::remove(Collider2D& collider)
{
    PhysicsBody* body = find(collider.gameObject());
    if (body == nullptr) return;
    body->removeCollider(collider);
    if (body->empty()) forget(*body);
}

void Physics2D::add(Rigidbody2D& rigidbody) { bodyFor(rigidbody.gameObject()).setRigidbody(&rigidbody); }

void Physics2D::remove(Rigidbody2D& rigidbody)
{
    PhysicsBody* body = find(rigidbody.gameObject());
    if (body == nullptr || body->rigidbody() != &rigidbody) return;
    body->setRigidbody(nullptr);
    if (body->empty()) forget(*body);
}

void Physics2D::changed(const GameObject& object)
{
    if (PhysicsBody* body = find(object)) body->markChanged();
}

b2Body* Physics2D::bodyOf(const Rigidbody2D& rigidbody) const
{
    PhysicsBody* body = find(rigidbody.gameObject());
    return body != nullptr && body->rigidbody() == &rigidbody ? body->body() : nullptr;
}

void Physics2D::add(SpringJoint2D& joint)
{
    for (const Joint& j : joints_) {
        if (j.component.get() == &joint) return;
    }
    joints_.push_back({&joint});
}

void Physics2D::remove(SpringJoint2D& joint)
{
    auto it = std::find_if(joints_.begin(), joints_.end(), [&](const Joint& j) { return j.component.get() == &joint; });
    if (it == joints_.end()) return;
    destroyJoint(*it);
    joints_.erase(it);
}

void Physics2D::changed(SpringJoint2D& joint)
{
    for (Joint& j : joints_) {
        if (j.component.get() != &joint) continue;
        destroyJoint(j);
        j.built = false;
    }
}

void Physics2D::destroyJoint(Joint& joint)
{
    if (joint.joint != nullptr) world_.DestroyJoint(joint.joint);
    joint.joint = nullptr;
}

// --- the step ---

void Physics2D::step(float dt)
{
    if (!(dt > 0.0f)) return;
    sync();
    // The step after the last motion still runs whole: Box2D then shrinks the boxes it stretched
    // ahead of the bodies that were moving, as it would have.
    const bool moves = anythingMoves(world_);
    const bool solves = moves || movedLastStep_;
    if (solves) {
        placeInBox2d();
        world_.Step(dt, kVelocityIterations, kPositionIterations);
    } else {
        keepBroadPhase();
    }
    movedLastStep_ = moves;
    // Without the solver no body moved itself: there is nothing to write back.
    if (solves) writeBack();
    collectTouching();
    dispatch_.dispatch();
}

// What a step of a world where nothing moves leaves changed: the broad-phase has looked at the
// fixtures made or placed since the last step (a step without time does that at its start, the
// solver's end again). The solver itself would move nothing, and costs most of a step.
void Physics2D::keepBroadPhase()
{
    world_.Step(0.0f, kVelocityIterations, kPositionIterations);
    // The world is ours and not const; Box2D only hands its contact manager out read-only.
    const_cast<b2ContactManager&>(world_.GetContactManager()).FindNewContacts();
}

void Physics2D::placeInBox2d()
{
    if (lists_.unplaced.empty()) return;
    // In the order the bodies were made, as their placing would have been.
    std::sort(lists_.unplaced.begin(), lists_.unplaced.end(),
              [](const PhysicsBody* a, const PhysicsBody* b) { return a->order() < b->order(); });
    for (PhysicsBody* body : lists_.unplaced) body->placeInBox2d();
    lists_.unplaced.clear();
}

void Physics2D::sync()
{
    // Box2D steps again: what waits is placed first.
    if (!standing()) placeInBox2d();
    if (owner_.contentVersion() != syncedContent_) {
        // Something may have gone: every body looks at its object.
        syncedContent_ = owner_.contentVersion();
        for (std::size_t i = 0; i < bodies_.size();) {
            if (bodies_[i]->sync(true, standing())) {
                ++i;
                continue;
            }
            byObject_.erase(bodies_[i]->key());
            bodies_.erase(bodies_.begin() + static_cast<long>(i));
        }
        lists_.moved.clear();
    } else {
        // Only the bodies that moved or changed, in the order they were made: Box2D's contacts follow
        // the order bodies are placed in.
        syncing_.swap(lists_.moved);
        std::sort(syncing_.begin(), syncing_.end(), [](const PhysicsBody* a, const PhysicsBody* b) { return a->order() < b->order(); });
        for (PhysicsBody* body : syncing_) body->sync(false, standing());
        syncing_.clear();
    }
    buildJoints();
}

void Physics2D::buildJoints()
{
    for (auto it = joints_.begin(); it != joints_.end();) {
        SpringJoint2D* component = it->component.get();
        if (component == nullptr || component->destroyed()) {
            destroyJoint(*it);
            it = joints_.erase(it);
            continue;
        }
        Joint& j = *it++;
        if (j.joint != nullptr) continue;
        PhysicsBody* own = find(component->gameObject());
        if (own == nullptr || own->body() == nullptr) continue;
        Rigidbody2D* connected = component->connectedBody();
        // A joint made to a body whose object has gone stays loose.
        if (j.built && j.toBody && connected == nullptr) continue;
        PhysicsBody* other = connected != nullptr ? find(connected->gameObject()) : nullptr;
        if (connected != nullptr && (other == nullptr || other->body() == nullptr || other == own)) continue;
        // A joint is anchored where Box2D holds its bodies.
        placeInBox2d();
        if (other != nullptr) {
            j.joint = component->build(world_, *own->body(), own->frame(), *other->body(), other->frame());
        } else {
            j.joint = component->build(world_, *own->body(), own->frame(), *ground_, glm::mat2(1.0f));
        }
        j.built = true;
        j.toBody = connected != nullptr;
    }
}

void Physics2D::writeBack()
{
    for (const auto& body : bodies_) body->writeBack();
}

void Physics2D::collectTouching()
{
    for (b2Contact* c = world_.GetContactList(); c != nullptr; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        const b2Fixture* a = c->GetFixtureA();
        const b2Fixture* b = c->GetFixtureB();
        touching({a, &a->GetBody()->GetTransform(), &a->GetAABB(0)}, {b, &b->GetBody()->GetTransform(), &b->GetAABB(0)});
    }
    scriptPairs_.forEachOverlap([this](const FixtureAt& a, const FixtureAt& b) { touching(a, b); });
}

void Physics2D::touching(const FixtureAt& a, const FixtureAt& b)
{
    const Collider2D* ca = colliderOf(*a.fixture);
    const Collider2D* cb = colliderOf(*b.fixture);
    if (ca == nullptr || cb == nullptr || ca == cb || oneContains(ca->gameObject(), cb->gameObject())) return;
    dispatch_.touching(a, b);
}

// --- queries ---

std::vector<Collider2D*> Physics2D::overlapPointAll(const glm::vec2& point)
{
    sync();
    placeInBox2d();
    struct Query : b2QueryCallback {
        b2Vec2 point;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* fixture) override
        {
            Collider2D* c = colliderOf(*fixture);
            if (c != nullptr && c->isActiveAndEnabled() && fixture->TestPoint(point) &&
                std::find(found.begin(), found.end(), c) == found.end()) {
                found.push_back(c);
            }
            return true;
        }
    } query;
    query.point = b2Vec2(point.x, point.y);
    b2AABB box;
    box.lowerBound = query.point - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = query.point + b2Vec2(b2_epsilon, b2_epsilon);
    world_.QueryAABB(&query, box);
    std::sort(query.found.begin(), query.found.end(), [](const Collider2D* a, const Collider2D* b) {
        const float za = a->transform().position().z;
        const float zb = b->transform().position().z;
        return za != zb ? za < zb : a->serial() > b->serial();
    });
    return query.found;
}

Collider2D* Physics2D::overlapPoint(const glm::vec2& point)
{
    std::vector<Collider2D*> all = overlapPointAll(point);
    return all.empty() ? nullptr : all.front();
}

} // namespace engine
