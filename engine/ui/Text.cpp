/*
 * Queues a label for drawing on the canvas, taking its box from the UIRect beside it and fading
 * text and rim by the group's alpha.
 */
#include "engine/ui/Text.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TextAlignField.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UIRect.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {
const ComponentRegistration<Text> registration("Text");
}

void Text::declareFields(Fields& fields)
{
    fields("text", text_)("fontSize", fontSize)("bold", bold)("color", color)("outlineColor", outlineColor)(
        "outlineWidth", outlineWidth)("alignment", alignment)(
        "raycastTarget", raycastTarget);
}

void Text::Awake() { UIRect::require(gameObject()); }

glm::vec2 Text::preferredSize() const { return TextMetrics::measure(text_, fontSize, bold); }

void Text::draw(float groupAlpha, int layer, int order, bool beyondView) const
{
    const UIRect* rect = gameObject().getComponent<UIRect>();
    if (rect == nullptr || text_.empty()) return;
    const auto box = rect->canvasBox();
    // Skipped because a box of no height would scale the font to nothing.
    if (!box || box->size.y == 0.0f) return;

    TextDraw d;
    d.text = text_;
    d.space = DrawSpace::Canvas;
    d.boxMin = box->min();
    // The size may be negative, so its absolute value goes with the min corner.
    d.boxSize = glm::abs(box->size);
    // The font grows and shrinks with the box's height scale, as popups zoom.
    d.fontSize = fontSize * std::abs(box->size.y / rect->size.y);
    d.bold = bold;
    d.align = alignment;
    d.color = color;
    d.color.a *= groupAlpha;
    d.outlineColor = outlineColor;
    d.outlineColor.a *= groupAlpha;
    // Same factor as the font: in a box 60 high for a rect of 40, font size 20 becomes 30 and a
    // rim of 2 becomes 3.
    d.outlineWidth = outlineWidth * std::abs(box->size.y / rect->size.y);
    d.layer = layer;
    d.order = order;
    d.clip.beyondView = beyondView;
    DrawQueue::add(std::move(d));
}

} // namespace engine
