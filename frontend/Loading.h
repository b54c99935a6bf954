#pragma once

#include "engine/core/Component.h"

// The target screen's timer: 2 s of showing the target, then the opening cutscene before
// the very first level, the level itself otherwise.
class Loading : public engine::Component {
public:
    static constexpr float showSeconds = 2.0f;

    float t = 0.0f;

    void Start() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;
};
