#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

// The sparkle on a caught nugget or gem: an opening burst that grows and fades, then a
// steady pulse of opacity between 0.5 and 1.
class EffectGold : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> sp;
    bool increase = false;
    bool zoom = false;

    void Start() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;

private:
    void burst(float dt);
    void pulse(float dt);
};
