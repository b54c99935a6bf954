/*
 * Stretches a two-point line: point 0 stays where the line was at Start, while point 1 follows
 * this component every frame.
 */
#include "round/LineScript.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"

void LineScript::declareFields(engine::Fields& fields) { fields("line", line); }

void LineScript::Start()
{
    if (!line) return;
    const glm::vec3 anchor = line->transform().position();
    // Both ends begin at the anchor, so the rope has no length until the first Update.
    line->setPosition(0, anchor);
    line->setPosition(1, anchor);
    line->sortingLayerName = "man";
    line->sortingOrder = 2;
}

void LineScript::Update()
{
    if (line) line->setPosition(1, transform().position());
}

namespace {
const engine::ComponentRegistration<LineScript> registration("LineScript");
}
