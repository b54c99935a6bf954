#pragma once

#include "engine/core/Component.h"

#include <string>

// Puts the picture `b` on its object whenever the object becomes active.
class NewBehaviourScript : public engine::Component {
public:
    std::string b;

    void OnEnable() override;
    void declareFields(engine::Fields& fields) override;
};
