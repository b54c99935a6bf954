/*
 * Builds and finishes a frame through the world's render hook: collect fills the queue, the
 * presenter reads it, and only then is it cleared. Collectors are shared by all worlds and run in
 * the order they were added.
 */
#include "engine/render/RenderPass.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

#include <vector>

namespace engine {

namespace {
std::vector<RenderPass::Collector>& collectors()
{
    // Created on first use, so collectors can be added even during static initialization.
    static std::vector<RenderPass::Collector> list;
    return list;
}
} // namespace

void RenderPass::addCollector(Collector collector) { collectors().push_back(std::move(collector)); }

void RenderPass::install(World& world, Presenter present)
{
    world.hooks().render = [&world, present = std::move(present)] {
        const glm::vec4 background = collect(world);
        if (present) present(background);
        // Cleared without a presenter too, or headless draws would pile up.
        if (FrameDraws* draws = world.draws()) draws->clear();
    };
}

glm::vec4 RenderPass::collect(World& world)
{
    const Camera* camera = Camera::main(world);
    // Set before collecting, so draws that convert coordinates use this frame's camera.
    Screen::setCameraPosition(camera ? glm::vec2(camera->transform().position()) : glm::vec2(0.0f));
    for (Renderer* r : world.findObjectsOfType<Renderer>()) {
        if (r->enabled()) r->collect();
    }
    for (const Collector& c : collectors()) c(world);
    return camera ? camera->backgroundColor : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
}

} // namespace engine
