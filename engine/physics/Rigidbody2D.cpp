/*
 * Holds a body's settings and motion, and passes them to Box2D in two ways. Gravity scale and
 * velocities go straight to the live body if there is one, while type, mass and frozen rotation
 * are reported to Physics2D through changed(). The motion fields stand in while no body exists, so
 * reads work before the first step and setters keep their values. Enabling and disabling add the
 * component to the physics and remove it.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"

namespace engine {

namespace {
const ComponentRegistration<Rigidbody2D> registration("Rigidbody2D");

Physics2D* physicsOf(const Component& c) { return c.gameObject().world().physics(); }
} // namespace

// An empty string means success; otherwise the result is the error text and v keeps its old value.
std::string FieldCodec<Rigidbody2D::BodyType>::load(const nlohmann::json& j, Rigidbody2D::BodyType& v, const LoadContext&)
{
    static const char* const what = "\"static\", \"kinematic\" or \"dynamic\"";
    if (!j.is_string()) return expected(what, j);
    const std::string name = j.get<std::string>();
    if (name == "static") v = Rigidbody2D::BodyType::Static;
    else if (name == "kinematic") v = Rigidbody2D::BodyType::Kinematic;
    else if (name == "dynamic") v = Rigidbody2D::BodyType::Dynamic;
    else return expected(what, j);
    return {};
}

nlohmann::json FieldCodec<Rigidbody2D::BodyType>::dump(const Rigidbody2D::BodyType& v)
{
    switch (v) {
    case Rigidbody2D::BodyType::Static: return "static";
    case Rigidbody2D::BodyType::Kinematic: return "kinematic";
    case Rigidbody2D::BodyType::Dynamic: return "dynamic";
    }
    // Reached only by a value outside the enumerators, which becomes JSON null.
    return nullptr;
}

void Rigidbody2D::setBodyType(BodyType type)
{
    // Setting the same type again must not cause a rebuild.
    if (type == bodyType_) return;
    bodyType_ = type;
    changed();
}

// False makes a static body dynamic too; it does not bring back an earlier type.
void Rigidbody2D::setKinematic(bool kinematic) { setBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }

void Rigidbody2D::setGravityScale(float scale)
{
    gravityScale_ = scale;
    if (b2Body* b = body()) b->SetGravityScale(scale);
}

void Rigidbody2D::setFreezeRotation(bool freeze)
{
    if (freeze == freezeRotation_) return;
    freezeRotation_ = freeze;
    // Clears the stored spin, so that it does not outlive the freeze.
    if (freeze) angularVelocity_ = 0.0f;
    changed();
}

void Rigidbody2D::setMass(float mass)
{
    mass_ = mass;
    changed();
}

glm::vec2 Rigidbody2D::velocity() const
{
    // The live body wins over the stored value, which can be older than the last step's result.
    if (const b2Body* b = body()) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
    return velocity_;
}

void Rigidbody2D::setVelocity(const glm::vec2& velocity)
{
    velocity_ = velocity;
    if (b2Body* b = body()) b->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::angularVelocity() const
{
    if (const b2Body* b = body()) return glm::degrees(b->GetAngularVelocity());
    return angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond)
{
    // Box2D's fixed rotation only takes away the inertia: a spin given to it would still turn it.
    angularVelocity_ = freezeRotation_ ? 0.0f : degreesPerSecond;
    // Box2D counts in radians: 180 degrees per second is passed as about 3.14.
    if (b2Body* b = body()) b->SetAngularVelocity(glm::radians(angularVelocity_));
}

// Only stores, without touching the body the numbers came from. The angular velocity must be in
// degrees, as the field is elsewhere.
void Rigidbody2D::recordMotion(const glm::vec2& velocity, float angularVelocity)
{
    velocity_ = velocity;
    angularVelocity_ = angularVelocity;
}

void Rigidbody2D::declareFields(Fields& fields)
{
    // The fields are bound directly, so a value written through them bypasses the setters and
    // their calls to the body.
    fields("bodyType", bodyType_)("gravityScale", gravityScale_)("freezeRotation", freezeRotation_)("mass", mass_)(
        "velocity", velocity_)("angularVelocity", angularVelocity_);
}

void Rigidbody2D::OnEnable()
{
    if (Physics2D* physics = physicsOf(*this)) physics->add(*this);
}

void Rigidbody2D::OnDisable()
{
    if (Physics2D* physics = physicsOf(*this)) physics->remove(*this);
}

void Rigidbody2D::OnDestroy() { OnDisable(); }

void Rigidbody2D::changed()
{
    if (Physics2D* physics = physicsOf(*this)) physics->changed(gameObject());
}

b2Body* Rigidbody2D::body() const
{
    // Null when the world has no physics, so callers check the result before using it.
    const Physics2D* physics = physicsOf(*this);
    return physics != nullptr ? physics->bodyOf(*this) : nullptr;
}

} // namespace engine
