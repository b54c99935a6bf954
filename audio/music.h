#pragma once

#include "engine/ui/SpriteButton.h"

#include <string>

// The legacy menu's music switch: stores 0 or 1 under "Music" and drives the audio manager's
// menu music; deaf while the help or info page is up.
class music : public engine::SpriteButton {
public:
    std::string musicOn;
    std::string musicOff;

    void OnEnable() override;
    void OnMouseDown() override;
    void declareFields(engine::Fields& fields) override;
};
