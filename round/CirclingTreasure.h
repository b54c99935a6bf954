#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <initializer_list>
#include <string>

// A treasure circling a dark wizard's lightning ball until the hook takes it.
// `gold` and `gold_left` are the right-hand and left-hand wizard's treasures.
class CirclingTreasure : public engine::Component {
public:
    glm::vec3 point{0.0f};
    bool isDrag = false;

    void Update() override;
    void declareFields(engine::Fields& fields) override;

protected:
    // The centre is the first of these scene objects that exists.
    void findCentre(std::initializer_list<const char*> names);
};
