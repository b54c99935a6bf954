#pragma once

#include "engine/ui/GUIStyle.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {

// A rectangle of the immediate-mode interface: top-left corner and size, y down.
struct GUIRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// What a label or button shows: a text, or a picture (sprite path) drawn over its rectangle.
struct GUIContent {
    GUIContent() = default;
    GUIContent(std::string t) : text(std::move(t)) {}
    GUIContent(const char* t) : text(t) {}
    static GUIContent picture(std::string sprite);

    std::string text;
    std::string image;
};

// The immediate-mode interface, called from OnGUI. Every call adds its items to the draw
// queue in Gui space at once, in call order. Rectangles go through `matrix` to screen pixels,
// then into Gui units; the game sets the matrix to scale(width / 800, height / 480) to lay
// out in an 800 x 480 virtual screen. Buttons react to the pointer in the same units.
class GUI {
public:
    // Maps rectangles to screen pixels; identity means rectangles are given in pixels.
    // It stays as last set, so each OnGUI sets the one it needs first.
    static glm::mat4 matrix;

    // The style's normal background, then the content.
    static void Label(const GUIRect& rect, const GUIContent& content, const GUIStyle& style);
    // True in the frame the pointer is released over the button after being pressed over it.
    // Draws the hover picture while the pointer is over it and the active one while pressed.
    static bool Button(const GUIRect& rect, const GUIContent& content, const GUIStyle& style);
    // A picture stretched over the rectangle.
    static void DrawTexture(const GUIRect& rect, const std::string& sprite);

    // Until the matching EndGroup, rectangles are relative to the group's corner and what
    // falls outside the group is cut off. Groups nest.
    static void BeginGroup(const GUIRect& rect);
    static void EndGroup();

    // For scripted clicks: makes the index-th button (in drawing order) drawn in the last
    // frame with the style named `styleName` return true when it is drawn in the next frame,
    // without moving the pointer. Returns an error message, empty on success.
    static std::string pressNamed(const std::string& styleName, long index);

    // A button drawn in the last frame: its style's name and where it is, in Gui units.
    struct DrawnButton {
        std::string style;
        long index = 0; // among the frame's buttons of its style
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
    };
    static const std::vector<DrawnButton>& drawnButtons();

    static void reset();
};

} // namespace engine
