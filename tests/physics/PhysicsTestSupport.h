#pragma once

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/WorldFixture.h"

#include <functional>
#include <string>
#include <vector>

// Writes every contact and pointer message its object gets into one list:
// "<object> collision <other>", "<object> trigger <other>", "<object> enter" and so on.
class ContactLog : public engine::Component {
public:
    static std::vector<std::string>& lines();
    // Reads and clears the list.
    static std::vector<std::string> take();

    // Runs after the line is written, with the other object.
    std::function<void(engine::GameObject& other)> onContact;
    glm::vec2 lastPoint{0.0f};

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnMouseEnter() override { lines().push_back(gameObject().name() + " enter"); }
    void OnMouseExit() override { lines().push_back(gameObject().name() + " exit"); }
    void OnMouseDown() override { lines().push_back(gameObject().name() + " down"); }
    void OnMouseUpAsButton() override { lines().push_back(gameObject().name() + " click"); }
};

class PhysicsTest : public WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        ContactLog::lines().clear();
        // Out of the way of the objects, until a test points somewhere.
        engine::Input::moveTo({100, 100});
    }

    engine::Physics2D& physics() { return *world->physics(); }

    // An object with a box collider (and a log), optionally with a body of the given type.
    engine::GameObject* box(const std::string& name, glm::vec2 at, glm::vec2 size = {1, 1});
    engine::GameObject* circle(const std::string& name, glm::vec2 at, float radius);
    engine::Rigidbody2D* body(engine::GameObject* object, engine::Rigidbody2D::BodyType type, float gravityScale = 1.0f);
    static void moveTo(engine::GameObject* object, glm::vec2 at);
};
