#pragma once

#include "engine/ui/SpriteButton.h"

#include <string>

// The legacy menu's sound switch: SoundOnOff, but deaf while the help or info page is up.
class sound : public engine::SpriteButton {
public:
    std::string SoundOn;
    std::string SoundOff;

    void OnEnable() override;
    void OnMouseDown() override;
    void declareFields(engine::Fields& fields) override;

    // The help or info page is open over the menu.
    static bool pageOpen(const engine::GameObject& button);
};
