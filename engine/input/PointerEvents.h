#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;
class Physics2D;

// Pointer messages to objects with colliders, once per frame after the physics step: the topmost
// object under the pointer (see Physics2D::overlapPoint) gets OnMouseEnter when it becomes the
// one under the pointer and OnMouseExit when it stops being it; OnMouseDown when the pointer goes
// down over it; OnMouseUpAsButton when the pointer is released over the object it went down on.
// Every active, enabled component of the object is told.
class PointerEvents {
public:
    explicit PointerEvents(Physics2D& physics) : physics_(physics) {}

    void update();

    // Tells every active, enabled component of `object` a pointer message (nothing when the
    // object has gone or is inactive); the focus uses it to show a sprite button's hover.
    static void tell(GameObject* object, void (Component::*message)(), const char* name);

private:
    Physics2D& physics_;
    Ref<GameObject> hovered_;
    Ref<GameObject> pressed_;
};

} // namespace engine
