#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
} // namespace engine

// A bat that flies back and forth across the play area at a random height, resting at the
// edges between passes. It flies along its own left: leftwards unturned, rightwards when
// turned 180° about the vertical. Bats whose "isFly" is off never move.
class BatController : public engine::Component {
public:
    // Height of the current pass.
    float axit_y_bat = 0;
    // Seconds of rest before the next pass.
    float delay = 0;
    engine::Ref<engine::Animator> animator;

    void setAnimation(bool fly);

    void Awake() override;
    void Start() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;

private:
    bool flies() const;
    void freeze();
    void standAt(float x, bool turned, int minRest, int maxRest);
    static float passHeight();
};
