#include "engine/render/Screen.h"

namespace engine {

Screen::State& Screen::state()
{
    static State s;
    return s;
}

void Screen::setSize(int width, int height)
{
    state().width = width > 0 ? width : 1;
    state().height = height > 0 ? height : 1;
}

glm::vec2 Screen::worldToScreen(const glm::vec2& world)
{
    const glm::vec2 d = (world - cameraPosition()) * pixelsPerUnit();
    return {static_cast<float>(width()) * 0.5f + d.x, static_cast<float>(height()) * 0.5f - d.y};
}

glm::vec2 Screen::screenToWorld(const glm::vec2& screen)
{
    const glm::vec2 d{screen.x - static_cast<float>(width()) * 0.5f, static_cast<float>(height()) * 0.5f - screen.y};
    return cameraPosition() + d / pixelsPerUnit();
}

glm::vec2 Screen::worldToCanvas(const glm::vec2& world)
{
    // The canvas does not move with the camera.
    return (world - cameraPosition()) * (referenceHeight / (2.0f * orthographicSize));
}

glm::vec2 Screen::canvasToWorld(const glm::vec2& canvas)
{
    return cameraPosition() + canvas * (2.0f * orthographicSize / referenceHeight);
}

glm::vec2 Screen::screenToGui(const glm::vec2& screen)
{
    return {screen.x * referenceWidth / static_cast<float>(width()), screen.y * referenceHeight / static_cast<float>(height())};
}

glm::vec2 Screen::guiToScreen(const glm::vec2& gui)
{
    return {gui.x * static_cast<float>(width()) / referenceWidth, gui.y * static_cast<float>(height()) / referenceHeight};
}

} // namespace engine
