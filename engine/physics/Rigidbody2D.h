#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

#include <glm/glm.hpp>

class b2Body;

namespace engine {

// Makes its object's colliders one Box2D body. Dynamic bodies are moved by the simulation, which
// writes their pose back to the transform; kinematic ones move by their velocity and by game code;
// static ones only by game code. Game code may set the transform of any of them: the physics step
// places the body there first. Without this component (or with it disabled) the colliders are static.
class Rigidbody2D : public Component {
public:
    enum class BodyType { Static, Kinematic, Dynamic };

    BodyType bodyType() const { return bodyType_; }
    void setBodyType(BodyType type);
    bool isKinematic() const { return bodyType_ == BodyType::Kinematic; }
    // True: kinematic; false: dynamic.
    void setKinematic(bool kinematic);

    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    // No turning, whatever the contacts do.
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    // The whole body's mass; its shapes only spread it.
    float mass() const { return mass_; }
    void setMass(float mass);

    // Units per second.
    glm::vec2 velocity() const;
    void setVelocity(const glm::vec2& velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    void declareFields(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsBody;
    // The body's motion after a step, so that reads and dumps show it.
    void recordMotion(const glm::vec2& velocity, float angularVelocity);
    void changed();
    b2Body* body() const;

    BodyType bodyType_ = BodyType::Dynamic;
    float gravityScale_ = 1.0f;
    bool freezeRotation_ = false;
    float mass_ = 1.0f;
    glm::vec2 velocity_{0.0f};
    float angularVelocity_ = 0.0f;
};

// Body types read and written as "static", "kinematic" or "dynamic".
template <>
struct FieldCodec<Rigidbody2D::BodyType> {
    static std::string load(const nlohmann::json& j, Rigidbody2D::BodyType& v, const LoadContext&);
    static nlohmann::json dump(const Rigidbody2D::BodyType& v);
};

} // namespace engine
