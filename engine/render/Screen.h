#pragma once

#include <glm/glm.hpp>

namespace engine {

// The screen and the camera's view of the world: 100 pixels per world unit on the
// 800 x 480 reference, 2.4 world units from the centre to the top edge. Headless keeps
// the reference size; the window sets its own. Conversions between the spaces of DrawQueue.
class Screen {
public:
    static constexpr float referenceWidth = 800.0f;
    static constexpr float referenceHeight = 480.0f;
    static constexpr float orthographicSize = 2.4f;

    // The view's size in pixels: the 5:3 picture the game draws, which screen pixels are relative to.
    static int width() { return state().width; }
    static int height() { return state().height; }
    // A view that fills the whole window (headless and tests).
    static void setSize(int width, int height);
    // The window's size: the view is the largest 5:3 rectangle centred in it, with bars beyond.
    static void setWindowSize(int width, int height);
    static glm::ivec2 windowSize() { return state().window; }
    // The view's top-left corner in window pixels.
    static glm::ivec2 viewOrigin() { return state().origin; }
    static glm::vec2 windowToScreen(const glm::vec2& window) { return window - glm::vec2(state().origin); }

    // The main camera's position (moved by shakes).
    static glm::vec2 cameraPosition() { return state().camera; }
    static void setCameraPosition(const glm::vec2& p) { state().camera = p; }

    // Pixels per world unit.
    static float pixelsPerUnit() { return static_cast<float>(state().height) / (2.0f * orthographicSize); }
    // Half the visible width in world units (wider screens show more).
    static float halfWorldWidth() { return static_cast<float>(state().width) / (2.0f * pixelsPerUnit()); }

    // Screen pixels: origin top-left, y down.
    static glm::vec2 worldToScreen(const glm::vec2& world);
    static glm::vec2 screenToWorld(const glm::vec2& screen);
    // Canvas units: origin at the centre, y up, 100 per world unit at the reference height.
    static glm::vec2 worldToCanvas(const glm::vec2& world);
    static glm::vec2 canvasToWorld(const glm::vec2& canvas);
    static float canvasToPixels() { return static_cast<float>(state().height) / referenceHeight; }
    // Immediate-mode units: 800 x 480 stretched over the screen, origin top-left, y down.
    static glm::vec2 screenToGui(const glm::vec2& screen);
    static glm::vec2 guiToScreen(const glm::vec2& gui);

    static void reset() { state() = State{}; }

private:
    struct State {
        int width = 800;
        int height = 480;
        glm::ivec2 window{800, 480};
        glm::ivec2 origin{0};
        glm::vec2 camera{0.0f};
    };
    static State& state();
};

} // namespace engine
