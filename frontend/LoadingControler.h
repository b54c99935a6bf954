#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class UIRect;
} // namespace engine

// The start-up loading screen: a bar that fills in 5 s under a "Loading..." text, then the
// legacy menu.
class LoadingControler : public engine::Component {
public:
    static constexpr float fillSeconds = 5.0f;
    static constexpr float textStepSeconds = 0.5f;

    engine::Ref<engine::UIRect> rect_center_loading;
    engine::Ref<engine::Text> text_loading;
    float max_with = 411.0f;
    bool loading = false;

    void Start() override;
    void declareFields(engine::Fields& fields) override;

private:
    engine::Routine FillBar();
    engine::Routine AnimateText();
};
