#pragma once

#include "engine/core/Component.h"

// Removes its object 3 seconds after it was made: a notice that goes by itself.
class notEnough : public engine::Component {
public:
    static constexpr double lifeSeconds = 3.0;

    void Awake() override;
};
