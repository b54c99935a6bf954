/*
 * Draws a polyline by turning each pair of neighbouring points into one LineDraw on the frame's
 * queue. Callers size the list first and then fill it by index, since setting a point does not
 * grow the list. An index outside it is logged and has no other effect.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/DrawQueue.h"

#include <algorithm>

namespace engine {

namespace {
const ComponentRegistration<LineRenderer> registration("LineRenderer");
}

void LineRenderer::declareFields(Fields& fields)
{
    Renderer::declareFields(fields);
    fields("width", width)("color", color)("positions", positions_);
}

// Points that remain keep their values; a negative count empties the list.
void LineRenderer::setPositionCount(int count) { positions_.resize(static_cast<std::size_t>(std::max(0, count))); }

bool LineRenderer::validIndex(int index) const
{
    if (index >= 0 && index < positionCount()) return true;
    Log::line("line of object '" + gameObject().name() + "' has no point " + std::to_string(index) + " (it has " +
              std::to_string(positionCount()) + ")");
    return false;
}

void LineRenderer::setPosition(int index, const glm::vec3& point)
{
    if (validIndex(index)) positions_[static_cast<std::size_t>(index)] = point;
}

glm::vec3 LineRenderer::getPosition(int index) const
{
    return validIndex(index) ? positions_[static_cast<std::size_t>(index)] : glm::vec3(0.0f);
}

void LineRenderer::collect()
{
    LineDraw draw;
    draw.width = width;
    draw.color = color;
    draw.layer = sortingLayer();
    draw.order = sortingOrder;
    // Starting at 1 pairs each point with the one before: four points give three segments, and one
    // point or none draws nothing.
    for (std::size_t i = 1; i < positions_.size(); ++i) {
        draw.from = glm::vec2(positions_[i - 1]);
        draw.to = glm::vec2(positions_[i]);
        DrawQueue::add(draw);
    }
}

} // namespace engine
