#pragma once

#include "legacy/LegacyButton.h"

// The close button of "QuestionTryAgain".
class closeQuestionTryAgain : public LegacyButton {
public:
    void OnMouseDown() override;
};
