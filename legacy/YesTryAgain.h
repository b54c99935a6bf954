#pragma once

#include "legacy/LegacyButton.h"

// Yes of "TryAgain": pays 2 legacy gems to play the level again with the money it started with.
class YesTryAgain : public LegacyButton {
public:
    static constexpr int price = 2;

    void OnMouseDown() override;
};
