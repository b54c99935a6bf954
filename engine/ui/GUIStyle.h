#pragma once

#include "engine/core/Fields.h"
#include "engine/render/DrawQueue.h"
#include "engine/ui/TextAlignField.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

// The look of an immediate-mode label or button. In data a style is an object whose keys are
// the field names below, all optional:
//   {"name": "btPlayStyle", "normal": "menu/play", "hover": "menu/play_hover", "active": "menu/play_down",
//    "fontSize": 18, "bold": true, "textColor": [1, 1, 1], "alignment": "UpperLeft"}
struct GUIStyle {
    // How the runner's `click` finds the buttons drawn with this style.
    std::string name;
    // Background pictures (sprite paths): at rest, with the pointer over it, while pressed.
    // A missing hover or active picture falls back to the normal one.
    std::string normal;
    std::string hover;
    std::string active;
    float fontSize = 20.0f;
    bool bold = false;
    glm::vec4 textColor{1.0f};
    // A rim around the label's glyphs, in immediate-mode units (none when its colour is clear).
    glm::vec4 outlineColor{0.0f};
    float outlineWidth = 0.0f;
    TextAlign alignment = TextAlign::MiddleCenter;

    void declareFields(Fields& fields);
    const std::string& background(bool hovered, bool pressed) const;
};

template <>
struct FieldCodec<GUIStyle> {
    static std::string load(const nlohmann::json& j, GUIStyle& v, const LoadContext& c);
    static nlohmann::json dump(const GUIStyle& v);
};

} // namespace engine
