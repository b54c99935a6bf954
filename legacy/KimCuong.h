#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The legacy menu's gem counter label.
class KimCuong : public engine::Component {
public:
    engine::Ref<engine::Text> text;

    void Start() override;
    void Update() override;
};
