#pragma once

#include "legacy/LegacyButton.h"

// Both buttons of "QuestionExitGame": yes quits the game, no (or the back key) closes the question.
class YesQuitGame : public LegacyButton {
public:
    void Update() override;
    void OnMouseDown() override;

private:
    void no();
};
