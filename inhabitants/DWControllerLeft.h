#pragma once

#include "inhabitants/DarkWizard.h"

// The left-hand dark wizard ("Dark_WizardLeft"), mirroring the right one: his treasures are
// `gold_left`, his ball "lightningBallBaseLeft", or the shared "lightningBallBase" when the
// level has no ball of his own (which he then leaves in place when he goes).
class DWControllerLeft : public DarkWizard {
public:
    static bool isFall;
    static DWControllerLeft* Instance;

    // Plays the anger animation on the left-hand wizard, if there is one.
    static void angry();

protected:
    bool& fallFlag() override { return isFall; }
    int& treasureCount() override;
    int treasuresInScene() const override;
    const char* angryState() const override { return "DW_Angry_Left"; }
    engine::GameObject* findBall() const override;
    bool ownsBall() const override;
    bool missileArrived(float missileX, float ballX) const override { return missileX >= ballX; }
    void becomeInstance() override { Instance = this; }
    void leaveInstance() override;
};
