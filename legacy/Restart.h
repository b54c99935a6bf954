#pragma once

#include "legacy/LegacyButton.h"

// The pause board's restart button: asks whether to start the run over.
class Restart : public LegacyButton {
public:
    void OnMouseDown() override;
};
