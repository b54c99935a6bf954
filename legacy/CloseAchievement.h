#pragma once

#include "legacy/LegacyButton.h"

// The achievements list's close button; it acts on release over it.
class CloseAchievement : public LegacyButton {
public:
    void Update() override;
    void OnMouseUpAsButton() override;
};
