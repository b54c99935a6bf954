#pragma once

#include "legacy/LegacyButton.h"

// The handbook's close button; it acts on release over it.
class CloseHandBook : public LegacyButton {
public:
    void OnMouseUpAsButton() override;
};
