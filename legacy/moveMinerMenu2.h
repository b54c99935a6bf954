#pragma once

#include "engine/core/Component.h"

#include <string>

// The legacy menu's miner carrying his sack along the upper floor: walks left while `isDown`
// is set and at the floor's end hands over to the miner going down (`tut`).
class moveMinerMenu2 : public engine::Component {
public:
    static constexpr float speed = 0.5f;

    static bool isDown;
    std::string tut = "prefabs/tut";
    // Where the floor ends.
    float handOverX = -3.5f;

    void Update() override;
    void declareFields(engine::Fields& fields) override;
};
