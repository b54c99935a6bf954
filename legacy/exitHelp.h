#pragma once

#include "legacy/LegacyButton.h"

// The help page's exit button (or the back key): the page shrinks away.
class exitHelp : public LegacyButton {
public:
    void Update() override;
    void OnMouseDown() override;
};
