#pragma once

#include "legacy/LegacyButton.h"

// The buttons of the new-achievement popup: the object "achievement" opens the achievements
// list, the other one just closes the popup.
class Achiement : public LegacyButton {
public:
    void Update() override;
    void OnMouseDown() override;

private:
    bool opensList() const;
};
