#include "legacy/infoSlide.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

void infoSlide::Update()
{
    glm::vec3 p = transform().localPosition();
    p.y += stepPerFrame;
    if (p.y > topY) p.y = bottomY;
    transform().setLocalPosition(p);
}

namespace {
const engine::ComponentRegistration<infoSlide> registration("infoSlide");
} // namespace
