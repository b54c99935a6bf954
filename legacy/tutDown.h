#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <string>

class LadderPath;

// The legacy menu's miner going down the far ladder; at the bottom he walks on (`walking`).
class tutDown : public engine::Component {
public:
    static constexpr float speed = 0.5f;

    std::string walking = "prefabs/minerMenu";

    tutDown();
    ~tutDown() override;

    void Start() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;

private:
    std::unique_ptr<LadderPath> path_;
};
