#pragma once

#include "engine/core/Component.h"

// A light beam of the opening cutscene: drifts right at its own speed and bobs up and down.
class lightOpenGame : public engine::Component {
public:
    float speed = 0.0f;
    float t = 0.0f;
    bool inc = false;

    void Start() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;
};
