/*
 * Grows the object a little each frame and, at full size, removes this component.
 */
#include "legacy/questionZoom.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

void questionZoom::Update()
{
    if (transform().growScale(growth * engine::Time::deltaTime()).x < 1) return;
    // The last step can overshoot 1, so x and y are set exactly.
    transform().setLocalScale({1.0f, 1.0f, transform().localScale().z});
    gameObject().world().destroy(this);
}

namespace {
const engine::ComponentRegistration<questionZoom> registration("questionZoom");
} // namespace
