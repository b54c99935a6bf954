#pragma once

#include "engine/core/Component.h"

// A sparkle that spins and pulses for as long as its object lives, resting 0 or 1 second
// at full size and when it has shrunk away.
class Star2 : public engine::Component {
public:
    bool zoom = true;
    // Seconds of rest before the pulse goes on.
    float delay = 0;
    // Spin angle, degrees.
    float t = 0;

    void Start() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;

private:
    void pulse(float dt);
};
