#pragma once

#include "legacy/LegacyButton.h"

// Both buttons of "QuestionBackMenu". Yes goes to the legacy menu, giving back the level of a
// round left before its time was up; no (or the back key) closes the question. The magnet
// button is hidden while the question is open.
class BackMenu : public LegacyButton {
public:
    void Awake() override;
    void Update() override;
    void OnMouseDown() override;

private:
    void yes();
    void no();
};
