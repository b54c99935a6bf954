#pragma once

#include "engine/core/Component.h"

// Spins its object about z at 100 degrees per second.
class rotationItem : public engine::Component {
public:
    // Angle, degrees.
    float t = 0;

    void Update() override;
    void declareFields(engine::Fields& fields) override;
};
