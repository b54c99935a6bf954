#pragma once

#include "legacy/LegacyButton.h"

// The legacy menu's info button: opens the info page unless it or the help page is already up.
class info : public LegacyButton {
public:
    void OnMouseDown() override;
};
