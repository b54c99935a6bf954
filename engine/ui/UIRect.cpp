#include "engine/ui/UIRect.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {
const ComponentRegistration<UIRect> registration("UIRect");

glm::mat4 localMatrix(const Transform& t)
{
    return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.0f), t.localScale());
}
} // namespace

bool CanvasBox::contains(const glm::vec2& point) const
{
    // A box scaled to nothing (a popup before it opens) contains nothing.
    if (size.x == 0.0f || size.y == 0.0f) return false;
    const glm::vec2 lo = min();
    const glm::vec2 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y;
}

void UIRect::declareFields(Fields& fields) { fields("size", size); }

std::optional<CanvasBox> UIRect::canvasBox() const
{
    // Built up to the canvas rather than through world space, so that a canvas scaled to
    // nothing can't make the inverse blow up.
    glm::mat4 toCanvas(1.0f);
    glm::vec2 scale(1.0f);
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        if (t->gameObject().getComponent<Canvas>() != nullptr) {
            const glm::vec4 center = toCanvas * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
            return CanvasBox{{center.x, center.y}, size * scale};
        }
        toCanvas = localMatrix(*t) * toCanvas;
        scale *= glm::vec2(t->localScale());
    }
    return std::nullopt;
}

UIRect& UIRect::require(GameObject& object)
{
    if (UIRect* rect = object.getComponent<UIRect>()) return *rect;
    return *object.addComponent<UIRect>();
}

} // namespace engine
