#pragma once

#include "engine/core/Component.h"

// A snow flake from a frozen bat's ice: it spins faster and faster, then fades away.
class SnowController : public engine::Component {
public:
    // Spin, in degrees per frame per second of age, at which the flake starts to fade.
    static constexpr float fadeFromSpin = 1.5f;
    static constexpr float fadePerSecond = 2.0f;

    // Age in seconds.
    float t = 0;
    // Spin sign, +1 or -1.
    int v = 1;

    void Start() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;
};
