#pragma once

#include "engine/core/Component.h"

// The info page's text: creeps up a little every frame and starts again from the bottom.
class infoSlide : public engine::Component {
public:
    static constexpr float stepPerFrame = 1.0f / 500.0f;
    static constexpr float topY = 2.0f;
    static constexpr float bottomY = -1.7f;

    void Update() override;
};
