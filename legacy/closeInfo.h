#pragma once

#include "legacy/LegacyButton.h"

// The info page's close button (or the back key). The menu's gem counter is hidden while the
// page is up, as the page's text scrolls over it.
class closeInfo : public LegacyButton {
public:
    void Awake() override;
    void Update() override;
    void OnMouseDown() override;

private:
    void close();
};
