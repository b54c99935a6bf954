#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

// The angel's ice ball: homes in on its thief at 3 units per second; its part "iceFlash" is
// what the thief feels. It melts away when the thief is gone or it leaves the screen.
class BulletQuyAnTrom : public engine::Component {
public:
    engine::Ref<engine::GameObject> quyantrom;
    glm::vec3 dir{0.0f};

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void declareFields(engine::Fields& fields) override;
};
