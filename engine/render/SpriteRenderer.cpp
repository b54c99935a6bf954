#include "engine/render/SpriteRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawQueue.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {
const ComponentRegistration<SpriteRenderer> registration("SpriteRenderer");

// A picture of `worldSize` (at scale 1) placed by an object's world transform; false when it has no area.
bool placeSprite(const Transform& transform, const glm::vec2& worldSize, SpriteDraw& draw)
{
    // The object's x and y axes as they land on the screen's plane.
    const glm::mat4 m = transform.localToWorld();
    const glm::vec2 ax(m[0]);
    const glm::vec2 ay(m[1]);
    const float sx = glm::length(ax);
    const float sy = glm::length(ay);
    if (sx * worldSize.x <= 0.0f || sy * worldSize.y <= 0.0f) return false;
    const bool mirrored = ax.x * ay.y - ax.y * ay.x < 0.0f;
    const glm::vec2 along = mirrored ? -ax : ax;
    draw.center = glm::vec2(m[3]);
    draw.size = {worldSize.x * sx * (mirrored ? -1.0f : 1.0f), worldSize.y * sy};
    draw.rotationDegrees = glm::degrees(std::atan2(along.y, along.x));
    return true;
}
} // namespace

void SpriteRenderer::declareFields(Fields& fields)
{
    Renderer::declareFields(fields);
    fields("sprite", sprite)("color", color)("flipX", flipX);
}

void SpriteRenderer::collect()
{
    const SpriteAsset* asset = slot_.resolve(sprite, gameObject());
    if (asset == nullptr) return;
    SpriteDraw draw;
    if (!placeSprite(transform(), asset->worldSize(), draw)) return;
    draw.sprite = sprite;
    if (flipX) draw.size.x = -draw.size.x;
    draw.color = color;
    draw.clip = clip;
    draw.layer = sortingLayer();
    draw.order = sortingOrder;
    DrawQueue::add(std::move(draw));
}

} // namespace engine
