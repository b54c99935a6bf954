#pragma once

#include "engine/core/Component.h"

// A cloud drifting left across the sky; past the left edge it comes back in from the right.
class CloudFly : public engine::Component {
public:
    // Units per second.
    float speed = 0;

    static constexpr float leftEdge = -1.69f;
    static constexpr float reenterX = 5.29f;

    void Start() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;
};
