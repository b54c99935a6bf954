#pragma once

#include "engine/core/Component.h"

// A notice of the legacy shop that fades away: the price hint "matgia" slowly, the full-cart
// notice "fullslot" quickly, taking the hint with it. Its picture is on the object or a child.
class fullslot : public engine::Component {
public:
    static constexpr float hintFadePerSecond = 0.1f;
    static constexpr float fullFadePerSecond = 0.3f;

    // Alpha lost per second.
    float speed = fullFadePerSecond;

    void Awake() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;
};
