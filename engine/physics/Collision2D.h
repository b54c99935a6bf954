#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

// What a component learns when a solid contact of its object begins.
struct Collision2D {
    Collider2D& collider;    // the other object's collider
    Collider2D& ownCollider; // this object's collider in the contact
    GameObject& gameObject;  // the other object
    Rigidbody2D* rigidbody;  // the other object's body, if it has one
    glm::vec2 point;         // where the two touch, in world coordinates
};

} // namespace engine
