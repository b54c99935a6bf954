/*
 * Queues an element's picture for drawing on the canvas. Its own colour and sprite stay as they
 * are while a control lays a state look over them, and draw combines the two with the group's
 * alpha each time it is called.
 */
#include "engine/ui/Image.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawQueue.h"
#include "engine/ui/UIRect.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {
const ComponentRegistration<Image> registration("Image");
}

void Image::declareFields(Fields& fields)
{
    fields("sprite", sprite)("color", color)("fillAmount", fillAmount)("raycastTarget", raycastTarget);
}

void Image::Awake() { UIRect::require(gameObject()); }

void Image::setStateLook(const glm::vec4& tint, const std::string& stateSprite)
{
    stateTint_ = tint;
    stateSprite_ = stateSprite;
}

void Image::draw(float groupAlpha, int layer, int order, bool beyondView) const
{
    const UIRect* rect = gameObject().getComponent<UIRect>();
    if (rect == nullptr) return;
    const auto box = rect->canvasBox();
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    // A missing box, a flat one or an empty bar adds nothing to the queue.
    if (!box || box->size.x == 0.0f || box->size.y == 0.0f || fill <= 0.0f) return;

    SpriteDraw d;
    d.sprite = shownSprite();
    d.space = DrawSpace::Canvas;
    d.center = box->center;
    d.size = box->size;
    d.color = color * stateTint_;
    d.color.a *= groupAlpha;
    d.layer = layer;
    d.order = order;
    if (fill < 1.0f) {
        d.clip.enabled = true;
        d.clip.min = box->min();
        // The picture keeps its full size and is cut on the right: a box 200 wide starting at x
        // 100 with fill 0.25 shows x 100 to 150.
        d.clip.max = {box->min().x + std::abs(box->size.x) * fill, box->max().y};
    }
    d.clip.beyondView = beyondView;
    DrawQueue::add(std::move(d));
}

} // namespace engine
