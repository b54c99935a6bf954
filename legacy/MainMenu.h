#pragma once

#include "legacy/LegacyButton.h"

// The pause board's and the shop's home button: asks whether to go back to the menu.
class MainMenu : public LegacyButton {
public:
    void OnMouseDown() override;
};
