#pragma once

#include "round/CirclingTreasure.h"

// A treasure circling the left-hand dark wizard's ball ("lightningBallBaseLeft", or the
// only ball when the level has one).
class gold_left : public CirclingTreasure {
public:
    static int count;

    void Start() override;
};
