#pragma once

#include "engine/core/Component.h"

// Opens a question popup: it grows to full size, then the component removes itself.
class questionZoom : public engine::Component {
public:
    static constexpr float growth = 2.0f;

    void Update() override;
};
