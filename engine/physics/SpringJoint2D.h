#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class Rigidbody2D;

// A damped spring from a point of this object's body to a point of another body, or to a fixed
// point of the world when no other body is given. It needs a Rigidbody2D on its own object.
class SpringJoint2D : public Component {
public:
    Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
    void setConnectedBody(Rigidbody2D* body);
    // In this object's own coordinates.
    glm::vec2 anchor() const { return anchor_; }
    void setAnchor(const glm::vec2& anchor);
    // In the connected object's own coordinates, or in the world without a connected body.
    glm::vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(const glm::vec2& anchor);
    // The spring's rest length; with autoConfigureDistance, the length when the joint is first made.
    float distance() const { return distance_; }
    void setDistance(float distance);
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    // Oscillations per second (0: a stiff rod) and damping (0: none, 1: critical).
    float frequency() const { return frequency_; }
    void setFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void setDampingRatio(float ratio);

    // Makes the Box2D joint between `own` and `other` (a static body at the world's origin when
    // there is no connected body); `ownFrame` and `otherFrame` map object coordinates into the bodies'.
    b2Joint* build(b2World& world, b2Body& own, const glm::mat2& ownFrame, b2Body& other, const glm::mat2& otherFrame);

    void declareFields(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void changed();

    Ref<Rigidbody2D> connectedBody_;
    glm::vec2 anchor_{0.0f};
    glm::vec2 connectedAnchor_{0.0f};
    float distance_ = 1.0f;
    bool autoConfigureDistance_ = false;
    float frequency_ = 1.0f;
    float dampingRatio_ = 0.0f;
};

} // namespace engine
