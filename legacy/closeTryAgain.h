#pragma once

#include "legacy/LegacyButton.h"

// The close button of "TryAgain".
class closeTryAgain : public LegacyButton {
public:
    void OnMouseDown() override;
};
