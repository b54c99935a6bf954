#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

class LadderPath;

// The legacy menu's climbing miner: climbs the ladder rung by rung, half a second a rung, and
// at the top becomes the miner carrying his sack.
class ClimbMoveMenu : public engine::Component {
public:
    static constexpr float stepSeconds = 0.5f;

    std::string carrying = "prefabs/carrying";
    // Seconds until the next rung.
    float delay = stepSeconds;

    ClimbMoveMenu();
    ~ClimbMoveMenu() override;

    void Start() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;

private:
    std::unique_ptr<LadderPath> path_;
};
