#pragma once

#include "engine/core/Component.h"

// The marker beside the target bar that rises with the money, from empty to the target.
class GoldDragedController : public engine::Component {
public:
    void Update() override;

    // The marker's height for this money, target and level.
    static float height(long long score, long long target, int level);
};
