#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

#include <glm/glm.hpp>

#include <optional>

namespace engine {

// A rectangle on a canvas, in canvas units (origin at the screen's centre, y up).
struct CanvasBox {
    glm::vec2 center{0.0f};
    glm::vec2 size{0.0f}; // signed: a negative scale mirrors what is drawn

    glm::vec2 min() const { return center - glm::abs(size) * 0.5f; }
    glm::vec2 max() const { return center + glm::abs(size) * 0.5f; }
    bool contains(const glm::vec2& point) const;
};

// The rectangle of an interface element: `size` centred on the object's position. Positions
// are in canvas units relative to the canvas above; the offsets and scales of every object
// between the element and its canvas apply (rotations move positions but the box stays upright).
class UIRect : public Component {
public:
    glm::vec2 size{100.0f, 100.0f};

    void declareFields(Fields& fields) override;

    // Where the element is on its canvas; empty when no canvas is above it.
    std::optional<CanvasBox> canvasBox() const;

    // The object's rectangle, added with the default size when it has none.
    static UIRect& require(GameObject& object);
};

} // namespace engine
