#pragma once

#include "engine/core/Component.h"

// The legacy level's pause board: slides down into place, waits, and once told to go slides
// back up and lets the round run again.
class MenuPauseScript : public engine::Component {
public:
    static constexpr float speed = 15.0f;
    static constexpr float restY = 0.2288681f;
    static constexpr float goneY = 5.0f;

    bool down = true;
    bool stop = false;

    void Update() override;
    void declareFields(engine::Fields& fields) override;
};
