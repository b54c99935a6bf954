#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class LineRenderer;
}

// The rope: from the fixed point at the cart (where the line renderer sits) to the hook
// (where this component sits).
class LineScript : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> line;

    void Start() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;
};
