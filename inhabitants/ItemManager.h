#pragma once

#include "engine/core/Component.h"

// The level's holder of the dynamite stock, made by the level frame from "prefabs/ItemManager".
// Leaving the level destroys it, and with it the power-ups bought for that level.
class ItemManager : public engine::Component {
public:
    // Dynamite owned; mirrored in the preference key "NumBoom" by whoever changes it.
    static int num;

    void OnDestroy() override;
};
