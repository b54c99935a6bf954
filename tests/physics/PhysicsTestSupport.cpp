/*
 * Turns contact messages into text lines in one process-wide list and builds the objects whose
 * contacts the tests check. Objects from box and circle carry a ContactLog, so each side of a
 * touch writes its own line; a test then moves objects, runs frames and drains the list with
 * take().
 */
#include "tests/physics/PhysicsTestSupport.h"

using engine::GameObject;

std::vector<std::string>& ContactLog::lines()
{
    static std::vector<std::string> all;
    return all;
}

std::vector<std::string> ContactLog::take()
{
    std::vector<std::string> out;
    // Swapping with a fresh vector empties the shared list too, so the next take() returns only
    // later lines.
    out.swap(lines());
    return out;
}

void ContactLog::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    lines().push_back(gameObject().name() + " collision " + collision.gameObject.name());
    lastPoint = collision.point;
    // Called last, as the handler may destroy the other object, whose name is needed above.
    if (onContact) onContact(collision.gameObject);
}

void ContactLog::OnTriggerEnter2D(engine::Collider2D& other)
{
    lines().push_back(gameObject().name() + " trigger " + other.gameObject().name());
    if (onContact) onContact(other.gameObject());
}

GameObject* PhysicsTest::box(const std::string& name, glm::vec2 at, glm::vec2 size)
{
    GameObject* o = world->createObject(name);
    o->transform().setPosition({at, 0});
    o->addComponent<engine::BoxCollider2D>()->setSize(size);
    o->addComponent<ContactLog>();
    world->awaken(*o);
    return o;
}

GameObject* PhysicsTest::circle(const std::string& name, glm::vec2 at, float radius)
{
    GameObject* o = world->createObject(name);
    o->transform().setPosition({at, 0});
    o->addComponent<engine::CircleCollider2D>()->setRadius(radius);
    o->addComponent<ContactLog>();
    world->awaken(*o);
    return o;
}

engine::Rigidbody2D* PhysicsTest::body(GameObject* object, engine::Rigidbody2D::BodyType type, float gravityScale)
{
    // Added to a live object: created at once.
    auto* rb = object->addComponent<engine::Rigidbody2D>();
    rb->setBodyType(type);
    rb->setGravityScale(gravityScale);
    return rb;
}

void PhysicsTest::moveTo(GameObject* object, glm::vec2 at)
{
    // Keeps z, so a depth set by a test survives the move.
    object->transform().setPosition({at, object->transform().position().z});
}
