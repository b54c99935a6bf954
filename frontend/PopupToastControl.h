#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>

namespace engine {
class ContentSizeFitter;
class Text;
class UIRect;
} // namespace engine

// A short notice over the screen, on a pill-shaped background sized to its text.
class PopupToastControl : public engine::Component {
public:
    static constexpr double shownSeconds = 2.5;

    engine::Ref<engine::UIRect> rect_image;
    engine::Ref<engine::ContentSizeFitter> sizeFitter;
    engine::Ref<engine::Text> text;

    void SetConten(const std::string& conten);
    void Show(const std::string& conten);
    // Closes the toast 2.5 s after it is started; the caller starts it.
    engine::Routine Hide();

    void declareFields(engine::Fields& fields) override;
};
