#pragma once

#include "legacy/LegacyButton.h"

// No of "QuestionTryAgain": gives the run up and goes back to the legacy menu at level 0.
// The back key only closes the question.
class NoTryAgainQ : public LegacyButton {
public:
    void Update() override;
    void OnMouseDown() override;
};
