#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class Animator;
}

// A decorative miner on a start screen: slides onto the rail, walks to where the player
// points above the rail, drops his hook when the player points below it, and swings the
// hook otherwise.
class StartMan : public engine::Component {
public:
    static bool isMove;
    static bool isDragDown;
    static bool isDragup;

    glm::vec3 dir{0.0f};
    float x = 0.0f;
    int speed = 1;
    engine::Ref<engine::Animator> anim;
    glm::vec3 moveDirection{1.0f, 0.0f, 0.0f};
    glm::vec3 currentPosition{0.0f};
    bool turningLeft = true;
    engine::Ref<engine::GameObject> hook;

    void Start() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;

private:
    void slideOntoRail();
    void takePointer();
    void walk();
    void swingHook();
};
