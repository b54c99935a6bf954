#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

// The info page's text: creeps up a little every frame and starts again from the bottom, shown
// only within the board's inner area (its corners in the page's own units), never over its frame.
class infoSlide : public engine::Component {
public:
    static constexpr float stepPerFrame = 1.0f / 500.0f;
    static constexpr float topY = 2.0f;
    static constexpr float bottomY = -1.7f;

    glm::vec2 boardMin{0.0f};
    glm::vec2 boardMax{0.0f};

    void Update() override;
    void declareFields(engine::Fields& fields) override;
};
