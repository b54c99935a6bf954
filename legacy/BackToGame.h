#pragma once

#include "legacy/LegacyButton.h"

// The pause board's resume button: sends the board away and sets the miner and the wizard
// moving again; the round itself resumes when the board is out of sight.
class BackToGame : public LegacyButton {
public:
    void OnMouseDown() override;
};
