#pragma once

#include "legacy/LegacyButton.h"

// Both buttons of "QuestionRestart". Yes starts the run over from nothing at the target
// screen; no (or the back key) closes the question.
class RestartToMenu : public LegacyButton {
public:
    void Update() override;
    void OnMouseDown() override;

private:
    void no();
};
