#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

// A picture that pops in: it grows and fades in to full size, is held there for a second,
// then shrinks away and is gone.
class ItemNewAppear : public engine::Component {
public:
    static constexpr float growPerSecond = 4.0f;
    static constexpr float shrinkPerSecond = 2.5f;
    static constexpr float holdSeconds = 1.0f;

    engine::Ref<engine::SpriteRenderer> rend;
    // 0 while growing, 1 once fully grown.
    float delay = 0;
    // Hold time left.
    float delay2 = 0;

    void Start() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;

private:
    void grow(float dt);
    void shrink(float dt);
};
