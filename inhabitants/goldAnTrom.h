#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

// The gold a hit thief drops: it flies back to the pile ("goldDraged") at 3 units per second
// and gives the 100 back when it gets there.
class goldAnTrom : public engine::Component {
public:
    glm::vec3 dir{0.0f};

    static constexpr int refund = 100;

    void Update() override;
    void declareFields(engine::Fields& fields) override;

private:
    void giveBack();
};
