#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class GameObject;
}

// The thief devil: walks along the surface to the pile of collected gold, steals 100 and walks
// back out the way it came. The angel, once it holds its heart, fires an ice ball at a thief
// carrying gold; a hit thief drops the gold (which flies back to the pile) and falls.
class QuyAnTrom : public engine::Component {
public:
    engine::Ref<engine::GameObject> thienthan;
    std::string Bullet = "iceBallBase";
    engine::Ref<engine::GameObject> BulletStart;
    // Came in from the left and walks right.
    bool moveRight = false;
    engine::Ref<engine::GameObject> tipQuyAnTrom;
    bool isAnTrom = false;
    bool isFire = false;
    bool down = false;

    static constexpr int stolen = 100;
    // Money the player must have before a thief from the left (right) sets off.
    static constexpr int leftThreshold = 100;
    static constexpr int rightThreshold = 200;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void declareFields(engine::Fields& fields) override;

private:
    bool waiting() const;
    void fall(float dt);
    void walk(float dt);
    void callTheAngel();
    void steal();
    void hit(engine::GameObject& ball);
};
