#pragma once

// The power-ups bought for the coming level. Each flag is set before the level and cleared
// when the level scene is left (ItemManager's destruction), so it acts for one level only.
class InstanceItem {
public:
    static bool isStone;
    static bool isClover;
    static bool isBoom;
    static bool isClock;
    static bool isSpinach;
    static bool isMagnet;
    static bool isDiamond;
    static bool isSnow;
    static bool isSuperClawItem;

    static void resetItem();
};
