#pragma once

#include <glm/glm.hpp>

#include <string>
#include <utility>
#include <vector>

namespace engine {

class World;

// Where a draw's coordinates live.
enum class DrawSpace {
    World,  // world units, through the camera
    Canvas, // interface units of the 800 x 480 reference, origin at the screen's centre, y up;
            // scaled uniformly by the screen's height, so wider screens show more width
    Gui,    // immediate-mode units: 800 x 480, origin top-left, y down, stretched to the screen
};

struct ClipRect {
    bool enabled = false;
    glm::vec2 min{0.0f}; // in the draw's own space
    glm::vec2 max{0.0f};
    // Cut to the whole window rather than the view, for an overlay standing in the bars beyond it.
    bool beyondView = false;
};

// One picture: an SVG sprite by resource path, drawn centred on `center`.
struct SpriteDraw {
    std::string sprite;
    DrawSpace space = DrawSpace::World;
    glm::vec2 center{0.0f};
    glm::vec2 size{1.0f};     // in the space's units; negative x mirrors
    float rotationDegrees = 0.0f; // counter-clockwise in World and Canvas
    glm::vec4 color{1.0f};    // multiplied; alpha is opacity
    int layer = 0;            // sorting layer index (higher is drawn later)
    int order = 0;            // order within the layer
    ClipRect clip;
};

struct LineDraw {
    DrawSpace space = DrawSpace::World;
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    float width = 0.02f;
    glm::vec4 color{1.0f};
    int layer = 0;
    int order = 0;
};

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Text in DejaVu Sans (bold when asked), laid out inside `box` (min corner and size, in the space's units).
struct TextDraw {
    std::string text;
    DrawSpace space = DrawSpace::Canvas;
    glm::vec2 boxMin{0.0f};
    glm::vec2 boxSize{0.0f};
    float fontSize = 20.0f; // in the space's units
    bool bold = false;
    TextAlign align = TextAlign::MiddleCenter;
    glm::vec4 color{1.0f};
    // A rim around the glyphs, so light text reads on light art; none when clear or thin as 0.
    glm::vec4 outlineColor{0.0f};
    float outlineWidth = 0.0f; // in the space's units
    int layer = 0;
    int order = 0;
    ClipRect clip;
};

// The draws of one world's frame (World::draws). Components add to it while the frame is drawn;
// the window's renderer sorts and draws it, headless drops it (tests may read it first). A run
// that never renders (the autoplayer) still only holds one frame's draws: the first draw of a
// frame drops what earlier frames left.
class FrameDraws {
public:
    // Unwatched draws are dropped as they come: nobody will ever look at them.
    explicit FrameDraws(bool watched = true) : watched_(watched) {}
    bool watched() const { return watched_; }

    void add(SpriteDraw d, long frame)
    {
        if (watched_) thisFrame(frame).sprites_.push_back(std::move(d));
    }
    void add(const LineDraw& d, long frame)
    {
        if (watched_) thisFrame(frame).lines_.push_back(d);
    }
    void add(TextDraw d, long frame)
    {
        if (watched_) thisFrame(frame).texts_.push_back(std::move(d));
    }

    const std::vector<SpriteDraw>& sprites() const { return sprites_; }
    const std::vector<LineDraw>& lines() const { return lines_; }
    const std::vector<TextDraw>& texts() const { return texts_; }
    void clear();

private:
    FrameDraws& thisFrame(long frame);

    std::vector<SpriteDraw> sprites_;
    std::vector<LineDraw> lines_;
    std::vector<TextDraw> texts_;
    long frame_ = -1;
    bool watched_;
};

// The current world's draws, for the components that draw; a draw while no world exists goes nowhere.
class DrawQueue {
public:
    // By value: a draw made for the queue moves in, its texts not copied again.
    static void add(SpriteDraw d);
    static void add(const LineDraw& d);
    static void add(TextDraw d);
    // False when what is added would be dropped unseen: a caller may skip making its draws.
    static bool watched();
    // For a run that never shows its frames: the world's draws are dropped from now on.
    static void unwatch(World& world);

    static const std::vector<SpriteDraw>& sprites();
    static const std::vector<LineDraw>& lines();
    static const std::vector<TextDraw>& texts();
    static void clear();
};

} // namespace engine
