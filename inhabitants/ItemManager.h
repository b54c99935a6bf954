#pragma once

#include "engine/core/Component.h"

#include <functional>

// The level's holder of the dynamite stock, made by the level frame from "prefabs/ItemManager".
// Leaving the level destroys it, and with it the power-ups bought for that level.
class ItemManager : public engine::Component {
public:
    // Dynamite owned; mirrored in the preference key "NumBoom".
    static int num;

    // Changes the stock and stores it at once, so a quit mid-level loses no dynamite.
    static void addNum(int delta);

    // What a new level clears besides the flags: the legacy screens put their shop's cart here
    // (its bought items are now the level's flags).
    static std::function<void()>& onLevelStart();

    void Awake() override;
    void OnDestroy() override;
};
