#pragma once

#include "engine/core/Component.h"

// The bat of the legacy menu: flies to and fro across the right half, at a new height after
// every turn.
class batMenuController : public engine::Component {
public:
    static constexpr float speed = 0.5f;
    static constexpr float rightEnd = 4.5f;
    static constexpr float leftEnd = -0.71f;
    static constexpr float lowest = -1.4f;
    static constexpr float highest = 0.5f;

    bool flyingLeft = true;

    void Update() override;
    void declareFields(engine::Fields& fields) override;

private:
    void turn(float atX);
};
