#pragma once

#include "engine/core/Component.h"
#include "engine/ui/GUIStyle.h"

// The level scene's frame: blocks the cart's input for the first second, resets the level's
// shared flags when the scene starts, turns the back key and the application going to the
// background into the pause popup, and draws the two side hints.
class ControllerApplication : public engine::Component {
public:
    enum class gamestate { running = 0, pause = 1 };

    static constexpr float inputDelaySeconds = 1.0f;

    engine::GUIStyle HelpRight;
    engine::GUIStyle HelpLeft;
    static bool showLeft;
    static bool showRight;
    // The last application pause notification.
    gamestate state = gamestate::running;
    // When set, the miner, hook and figure do nothing.
    static bool isEscape;
    // Seconds during which the cart ignores input.
    static float delay;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnGUI() override;
    void declareFields(engine::Fields& fields) override;

private:
    static void pauseLevel();
};
