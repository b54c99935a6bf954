#pragma once

#include "engine/core/Component.h"

#include <string>

// The legacy menu's walking miner: walks left, and at a ladder (a collision) starts to climb,
// except on the third one, where he stays at its foot.
class moveMinerMenu : public engine::Component {
public:
    static constexpr float speed = 0.5f;

    // Ladders met so far.
    static int dem;
    std::string climb = "prefabs/climb";

    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void declareFields(engine::Fields& fields) override;
};
