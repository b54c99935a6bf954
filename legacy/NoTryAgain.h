#pragma once

#include "legacy/LegacyButton.h"

// No of "TryAgain": falls back to the last checkpoint (every fifth level) with the money and
// dynamite stored there, or to the very start below level 5.
class NoTryAgain : public LegacyButton {
public:
    // The level a give-up at `level` falls back to: 4, 9, 14 ... or 0.
    static int checkpointOf(int level);

    void Update() override;
    void OnMouseDown() override;
};
