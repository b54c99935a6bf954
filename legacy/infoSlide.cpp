/*
 * Scrolls the text in its parent's space and sets the clip rectangle anew each frame from the
 * parent's world position, so the visible window follows the page.
 */
#include "legacy/infoSlide.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void infoSlide::declareFields(engine::Fields& fields) { fields("boardMin", boardMin)("boardMax", boardMax); }

void infoSlide::Update()
{
    glm::vec3 p = transform().localPosition();
    p.y += stepPerFrame;
    // At 0.002 a frame, the 3.7 units from -1.7 to 2 take about 1850 frames; the pace depends on
    // the frame rate.
    if (p.y > topY) p.y = bottomY;
    transform().setLocalPosition(p);
    engine::SpriteRenderer* picture = gameObject().getComponent<engine::SpriteRenderer>();
    if (picture == nullptr) return;
    const engine::Transform* page = transform().parent();
    const glm::vec2 at = page != nullptr ? glm::vec2(page->position()) : glm::vec2(0.0f);
    picture->clip.enabled = true;
    picture->clip.min = at + boardMin;
    picture->clip.max = at + boardMax;
}

namespace {
const engine::ComponentRegistration<infoSlide> registration("infoSlide");
} // namespace
