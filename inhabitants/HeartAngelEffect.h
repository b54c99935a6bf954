#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

// The heart's glow, pulsing between 0.4 and full opacity.
class HeartAngelEffect : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> rende;
    // Brightening; it dims first.
    bool zoom = false;

    void Start() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;
};
