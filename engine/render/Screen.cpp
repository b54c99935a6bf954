/*
 * Converts points between world, canvas, GUI and screen pixels, using one shared state that holds
 * the view's size, its offset in the window and the camera position. Set the size and camera
 * before converting, since results follow whatever the state holds at that moment.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

Screen::State& Screen::state()
{
    static State s;
    return s;
}

void Screen::setSize(int width, int height)
{
    State& s = state();
    // At least 1, because the conversions divide by the view's size.
    s.width = width > 0 ? width : 1;
    s.height = height > 0 ? height : 1;
    s.window = {s.width, s.height};
    s.origin = glm::ivec2(0);
}

void Screen::setWindowSize(int width, int height)
{
    const int w = width > 0 ? width : 1;
    const int h = height > 0 ? height : 1;
    // Whole pixels, so the bars don't blur the view's edge.
    const bool wide = static_cast<long>(w) * 3 >= static_cast<long>(h) * 5;
    // A 1920 x 1080 window is wider than 5:3, so the view is 1800 x 1080 with 60 pixel bars left
    // and right. An 800 x 600 one gets 800 x 480 with 60 above and below.
    const int viewW = wide ? std::max(1, h * 5 / 3) : w;
    const int viewH = wide ? h : std::max(1, w * 3 / 5);
    State& s = state();
    s.width = viewW;
    s.height = viewH;
    s.window = {w, h};
    s.origin = {(w - viewW) / 2, (h - viewH) / 2};
}

glm::vec2 Screen::worldToScreen(const glm::vec2& world)
{
    const glm::vec2 d = (world - cameraPosition()) * pixelsPerUnit();
    // World y points up and screen y down, hence the minus: at 480 pixels high, a point one unit
    // above the camera lands at y = 140.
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
