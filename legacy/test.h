#pragma once

#include "engine/core/Component.h"

// Shows "10" in the money digits, the two sprites 0.28 apart: a check of the digit art.
class test : public engine::Component {
public:
    static constexpr float digitSpacing = 0.28f;

    void Start() override;
};
