#pragma once

#include "engine/ui/SpriteButton.h"

#include <string>

// The legacy music switch: stores 0 or 1 under "Music" and starts or stops the legacy
// background music.
class MusicOnOff : public engine::SpriteButton {
public:
    std::string musicOn;
    std::string musicOff;

    void OnEnable() override;
    void OnMouseDown() override;
    void declareFields(engine::Fields& fields) override;
};
