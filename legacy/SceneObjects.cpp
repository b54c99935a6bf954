/*
 * Looks objects up by walking the world's whole object list, so inactive ones are found as well. A
 * name that is not there is ignored, which lets popups call this in scenes without the gem
 * counter.
 */
#include "legacy/SceneObjects.h"

#include "engine/core/World.h"

engine::GameObject* SceneObjects::findEvenHidden(const engine::World& world, const std::string& name)
{
    for (const auto& object : world.objects()) {
        if (!object->destroyed() && object->name() == name) return object.get();
    }
    return nullptr;
}

void SceneObjects::setActive(const engine::World& world, const std::string& name, bool active)
{
    if (engine::GameObject* object = findEvenHidden(world, name)) object->setActive(active);
}

void SceneObjects::showGemCounter(const engine::World& world, bool show)
{
    setActive(world, "KimCuong", show);
    setActive(world, "diamond", show);
}
