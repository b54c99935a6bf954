#pragma once

#include "legacy/LegacyButton.h"

// The legacy shop's handbook button; its hover picture only shows while the handbook is closed.
class handbookButton : public LegacyButton {
public:
    void OnMouseEnter() override;
    void OnMouseExit() override;
    void OnMouseDown() override;
};
