#pragma once

#include "engine/ui/SpriteButton.h"

#include <string>

// The legacy sound switch: stores 0 or 1 under "Sound" and silences the legacy effects.
class SoundOnOff : public engine::SpriteButton {
public:
    std::string SoundOn;
    std::string SoundOff;

    // Shows the picture for what "Sound" holds.
    void OnEnable() override;
    void OnMouseDown() override;
    void declareFields(engine::Fields& fields) override;

    // The press itself, shared with the menu's `sound` button.
    static void toggle(engine::GameObject& button, const std::string& on, const std::string& off);
};
