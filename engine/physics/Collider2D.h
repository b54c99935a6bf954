#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class Rigidbody2D;
struct ShapeList;

// The shape of an object for contacts and pointer picking. An object without a Rigidbody2D is
// static: it never moves by itself, but game code may move it through its transform every frame.
// A trigger reports contacts without pushing anything; either collider of a pair being a trigger
// makes the contact a trigger contact.
class Collider2D : public Component {
public:
    Collider2D();

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    // Where the shape sits in the object's own coordinates.
    glm::vec2 offset() const { return offset_; }
    void setOffset(const glm::vec2& offset);
    Rigidbody2D* attachedRigidbody() const;
    // Creation order; of two colliders at the same depth the later one is on top.
    std::uint64_t serial() const { return serial_; }

    // Adds the shapes to `out` in the body's frame; `frame` maps the object's own x-y plane into it
    // (the scale and mirroring of the transform, without its rotation).
    virtual void addShapes(const glm::mat2& frame, ShapeList& out) const = 0;

    void declareFields(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The shape changed: the physics rebuilds it at its next step.
    void shapeChanged();

private:
    bool isTrigger_ = false;
    glm::vec2 offset_{0.0f};
    std::uint64_t serial_;
};

} // namespace engine
