#pragma once

#include "engine/core/Component.h"

#include <string>

// The ice a diamond bat is frozen in when Snow Magic is active: snow flakes keep falling
// from it at random moments.
class IceController : public engine::Component {
public:
    static constexpr float flakeSpreadX = 0.3f;
    static constexpr float flakeSpreadY = 0.35f;
    static constexpr float flakeIntervalMax = 0.6f;

    // The flake made each time.
    std::string snow = "items/snow";
    // Seconds to the next flake.
    float delay = 0;

    void Start() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;
};
