#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <glm/glm.hpp>

#include <string>

// On each gold nugget: the money it is worth (set from its name when it is made, moved to
// the hook's copy at the grab, reduced by the fat devil) and the stars that twinkle on it.
class StarForGold : public engine::Component {
public:
    std::string star1 = "prefabs/star1";
    std::string star2 = "prefabs/star2";
    float delay = 0;
    int money = 0;
    glm::vec3 position{0.0f};

    void setMoney(int t) { money = t; }
    int getMoney() const { return money; }

    void Awake() override;
    void Start() override;
    void declareFields(engine::Fields& fields) override;

private:
    engine::Routine Twinkle();
    void makeStar();
};
