#pragma once

#include "inhabitants/DarkWizard.h"

// The right-hand dark wizard ("Dark_Wizard"), guarding the treasures (`gold`) that circle the
// ball "lightningBallBase". His first appearance shows a tip and pauses the level.
class DWController : public DarkWizard {
public:
    // Floating and guarding; false once he falls.
    static bool isFall;
    static DWController* Instance;
    engine::Ref<engine::GameObject> tipPhuThuy;

    // Plays the anger animation on the right-hand wizard, if there is one.
    static void angry();

    void Start() override;
    void declareFields(engine::Fields& fields) override;

protected:
    bool& fallFlag() override { return isFall; }
    int& treasureCount() override;
    int treasuresInScene() const override;
    const char* angryState() const override { return "DW_Angry"; }
    engine::GameObject* findBall() const override;
    bool ownsBall() const override { return true; }
    bool missileArrived(float missileX, float ballX) const override { return missileX <= ballX; }
    void becomeInstance() override { Instance = this; }
    void leaveInstance() override;
};
