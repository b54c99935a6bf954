#pragma once

#include "round/CirclingTreasure.h"

// A treasure circling the right-hand dark wizard's ball ("lightningBallBase").
class gold : public CirclingTreasure {
public:
    // Treasures still circling; the wizard reads it, the hook lowers it.
    static int count;

    void Start() override;
};
