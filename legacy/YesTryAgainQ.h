#pragma once

#include "legacy/LegacyButton.h"

// Yes of "QuestionTryAgain": swaps the question for the try-again offer.
class YesTryAgainQ : public LegacyButton {
public:
    void OnMouseDown() override;
};
