#pragma once

#include <glm/glm.hpp>

#include <functional>

namespace engine {

class World;

// The frame's drawing, run by the world at the end of every frame: the main camera places the
// view, every active renderer adds its draws to the DrawQueue, the presenter (the window's
// renderer; none headless) draws the queue, and the queue is cleared for the next frame.
class RenderPass {
public:
    // Receives the camera's background colour; reads the queue.
    using Presenter = std::function<void(const glm::vec4& background)>;

    // Another source of draws (the interface's canvases), run after the renderers.
    using Collector = std::function<void(World& world)>;

    static void install(World& world, Presenter present = nullptr);
    static void addCollector(Collector collector);
    // Places the camera and adds every active renderer's and collector's draws; returns the background colour.
    static glm::vec4 collect(World& world);
};

} // namespace engine
