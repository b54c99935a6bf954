/*
 * Describes a spring between two bodies and builds it as a Box2D distance joint. Setters only
 * store values and tell Physics2D through changed(); the values reach Box2D when build() runs.
 * build() may also write back: it can measure the rest length and keep it in the component.
 */
#include "engine/physics/SpringJoint2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

namespace engine {

namespace {
const ComponentRegistration<SpringJoint2D> registration("SpringJoint2D");

b2Vec2 toBox2d(const glm::vec2& v) { return b2Vec2(v.x, v.y); }
} // namespace

void SpringJoint2D::setConnectedBody(Rigidbody2D* body)
{
    connectedBody_ = body;
    changed();
}

void SpringJoint2D::setAnchor(const glm::vec2& anchor)
{
    anchor_ = anchor;
    changed();
}

void SpringJoint2D::setConnectedAnchor(const glm::vec2& anchor)
{
    connectedAnchor_ = anchor;
    changed();
}

void SpringJoint2D::setDistance(float distance)
{
    distance_ = distance;
    // An explicit length must not be overwritten by the measurement in build().
    autoConfigureDistance_ = false;
    changed();
}

void SpringJoint2D::setFrequency(float hertz)
{
    frequency_ = hertz;
    changed();
}

void SpringJoint2D::setDampingRatio(float ratio)
{
    dampingRatio_ = ratio;
    changed();
}

b2Joint* SpringJoint2D::build(b2World& world, b2Body& own, const glm::mat2& ownFrame, b2Body& other,
                              const glm::mat2& otherFrame)
{
    b2DistanceJointDef def;
    def.bodyA = &own;
    def.bodyB = &other;
    // Box2D bodies carry no scale or mirroring, so the frame applies them to the anchor: at scale
    // 2, (1,0) becomes (2,0).
    def.localAnchorA = toBox2d(ownFrame * anchor_);
    def.localAnchorB = toBox2d(otherFrame * connectedAnchor_);
    if (autoConfigureDistance_) {
        // Measured once, when the joint is first made; later rebuilds keep that length.
        distance_ = (other.GetWorldPoint(def.localAnchorB) - own.GetWorldPoint(def.localAnchorA)).Length();
        autoConfigureDistance_ = false;
    }
    // Keeps the length above zero; a zero, negative or NaN distance ends up as the slop.
    def.length = distance_ > b2_linearSlop ? distance_ : b2_linearSlop;
    // Stiffness depends on the bodies' masses as they are now. Two bodies of mass 2 act as mass 1,
    // so 1 Hz gives (2π)², about 39.5.
    b2LinearStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, def.bodyA, def.bodyB);
    return world.CreateJoint(&def);
}

void SpringJoint2D::declareFields(Fields& fields)
{
    // After the first build these show the measured distance, with autoConfigureDistance false.
    fields("connectedBody", connectedBody_)("anchor", anchor_)("connectedAnchor", connectedAnchor_)(
        "autoConfigureDistance", autoConfigureDistance_)("distance", distance_)("frequency", frequency_)(
        "dampingRatio", dampingRatio_);
}

void SpringJoint2D::OnEnable()
{
    if (Physics2D* physics = gameObject().world().physics()) physics->add(*this);
}

void SpringJoint2D::OnDisable()
{
    if (Physics2D* physics = gameObject().world().physics()) physics->remove(*this);
}

void SpringJoint2D::OnDestroy() { OnDisable(); }

void SpringJoint2D::changed()
{
    if (Physics2D* physics = gameObject().world().physics()) physics->changed(*this);
}

} // namespace engine
