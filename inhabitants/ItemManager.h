#pragma once

#include "engine/core/Component.h"

// The level's holder of the dynamite stock, made by the level frame from "prefabs/ItemManager".
// Leaving the level destroys it, and with it the power-ups bought for that level.
class ItemManager : public engine::Component {
public:
    // Dynamite owned; mirrored in the preference key "NumBoom".
    static int num;

    // Changes the stock and stores it at once, so a quit mid-level loses no dynamite.
    static void addNum(int delta);

    // A new level empties the legacy shop's cart; the bought items are now the level's flags.
    void Awake() override;
    void OnDestroy() override;
};
