#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

// A value pop-up: it grows, pauses a moment, then flies to the money counter, where it
// credits the money caught so far (Player::Score catches up with Player::ScoreNew).
class Money : public engine::Component {
public:
    glm::vec3 a{0.0f};
    float delay = 0;

    void Start() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;

private:
    void arrive();
};
