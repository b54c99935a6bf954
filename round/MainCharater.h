#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class GameObject;
}

// The miner figure on the rail: a touch held above the ground line for 0.3 s while the hook
// is idle makes him walk toward it; letting go makes him stand again.
class MainCharater : public engine::Component {
public:
    static constexpr float holdBeforeWalk = 0.3f;
    static constexpr float leftEnd = -1.88f;
    static constexpr float rightEnd = 2.1f;

    std::string manWalk = "prefabs/manWalk";
    std::string manIdle = "prefabs/man";
    glm::vec3 currentManPos{0.0f};
    int speed = 4;
    // Where the touch is.
    float x = 0;
    engine::Ref<engine::GameObject> _manWalking;
    engine::Ref<engine::GameObject> _manIdle;
    glm::vec3 moveDirection{1, 0, 0};
    // Seconds the touch has been held.
    float delay = 0;

    void Awake() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;

private:
    void showHints();
    void standStill();
    void walk(float dt);
    void startWalking(engine::GameObject& standing);
};
