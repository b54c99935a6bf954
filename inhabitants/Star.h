#pragma once

#include "engine/core/Component.h"

// A sparkle on a nugget: pops up to full size, then shrinks away and is gone.
class Star : public engine::Component {
public:
    // Growing.
    bool zoom = true;

    void Start() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;
};
