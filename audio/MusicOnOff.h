#pragma once

#include "engine/core/Component.h"

#include <string>

// The legacy music switch: stores 0 or 1 under "Music" and starts or stops the legacy
// background music.
class MusicOnOff : public engine::Component {
public:
    std::string musicOn;
    std::string musicOff;

    void OnEnable() override;
    void OnMouseDown() override;
    void declareFields(engine::Fields& fields) override;
};
