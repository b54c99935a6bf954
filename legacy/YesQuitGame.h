#pragma once

#include "legacy/LegacyButton.h"

#include <functional>

// Both buttons of "QuestionExitGame": yes quits the game, no (or the back key) closes the question.
class YesQuitGame : public LegacyButton {
public:
    // Leaves the game; the application installs it, so the legacy screens need none of its headers.
    static std::function<void()>& quitGame();

    void Update() override;
    void OnMouseDown() override;

private:
    void no();
};
