#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/DrawQueue.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

// A text label laid out inside its element's rectangle.
class Text : public Component {
public:
    float fontSize = 20.0f; // canvas units
    bool bold = false;
    glm::vec4 color{1.0f};
    // A rim around the glyphs in canvas units (none when its colour is clear), fading with the text.
    glm::vec4 outlineColor{0.0f};
    float outlineWidth = 0.0f;
    TextAlign alignment = TextAlign::MiddleCenter;
    // Labels let the pointer through unless asked, so a caption never hides its button.
    bool raycastTarget = false;

    void declareFields(Fields& fields) override;
    void Awake() override;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    float alpha() const { return color.a; }
    void setAlpha(float alpha) { color.a = alpha; }

    // The size the whole text needs at its font size, before any scaling.
    glm::vec2 preferredSize() const;

    // Adds the label to the draw queue in canvas space (allowed into the window's bars when `beyondView`).
    void draw(float groupAlpha, int layer, int order, bool beyondView) const;

private:
    std::string text_;
};

} // namespace engine
