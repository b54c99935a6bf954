#pragma once

#include "legacy/LegacyButton.h"

// The legacy settings panel's close button (or the back key): the frame slides away with the
// panel, and the button stops answering.
class exitSetting : public LegacyButton {
public:
    void Update() override;
    void OnMouseDown() override;

private:
    void close();
};
