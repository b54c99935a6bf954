#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

// A picture filling its element's rectangle.
class Image : public Component {
public:
    // Resource path of an SVG sprite; empty draws a plain rectangle of the colour (dimming masks).
    std::string sprite;
    glm::vec4 color{1.0f};
    // The share of the picture shown from its left edge, for bars.
    float fillAmount = 1.0f;
    // Takes the pointer: buttons behind it don't get it.
    bool raycastTarget = true;

    void declareFields(Fields& fields) override;
    void Awake() override;

    float alpha() const { return color.a; }
    void setAlpha(float alpha) { color.a = alpha; }

    // The look a button gives the image for its state, over the image's own colour and sprite.
    void setStateLook(const glm::vec4& tint, const std::string& stateSprite);
    const std::string& shownSprite() const { return stateSprite_.empty() ? sprite : stateSprite_; }

    // Adds the picture to the draw queue in canvas space (allowed into the window's bars when `beyondView`).
    void draw(float groupAlpha, int layer, int order, bool beyondView) const;

private:
    glm::vec4 stateTint_{1.0f};
    std::string stateSprite_;
};

} // namespace engine
