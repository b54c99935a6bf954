#pragma once

#include "legacy/LegacyButton.h"

// The legacy menu's help button (class `help`): opens the help page unless it or the info
// page is already up.
class help : public LegacyButton {
public:
    void OnMouseDown() override;
};
