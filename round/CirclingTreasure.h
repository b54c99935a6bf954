#pragma once

#include "engine/core/Component.h"
#include "round/CatchCatalogue.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <initializer_list>
#include <limits>
#include <string>

// A treasure circling a dark wizard's lightning ball until the hook takes it.
// `gold` and `gold_left` are the right-hand and left-hand wizard's treasures.
class CirclingTreasure : public engine::Component {
public:
    glm::vec3 point{0.0f};
    bool isDrag = false;

    // The treasure of that wizard's circle on `object`, or null when it circles no such ball.
    static CirclingTreasure* of(engine::GameObject& object, CatchCatalogue::Wizard side);
    // That wizard's circle has lost a treasure (to the hook or to an explosion).
    static void taken(CatchCatalogue::Wizard side);

    void Update() override;
    void declareFields(engine::Fields& fields) override;

protected:
    // The centre is the first of these scene objects that exists.
    void findCentre(std::initializer_list<const char*> names);

private:
    // Not a number until the first turn, so that one is always worked out.
    float turnDegrees_ = std::numeric_limits<float>::quiet_NaN();
    glm::quat turn_{1.0f, 0.0f, 0.0f, 0.0f};
};
