#pragma once

#include "engine/backend/GeometryBatch.h"
#include "engine/backend/SpriteTextures.h"
#include "engine/backend/TextTextures.h"
#include "engine/render/DrawQueue.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

struct SDL_Renderer;

namespace engine {

struct SpriteAsset;

// Draws a frame's DrawQueue with SDL: world items through the camera, canvas items over them,
// scaled by the screen's height from its centre, and immediate-mode items over everything,
// stretched from the top-left corner. Within a space items go by layer, then order. Quads that
// follow each other with the same texture go to SDL in one call. Keeps a copy of the frame for
// screenshots.
class FrameRenderer {
public:
    // Sprite rasters are kept on disk in `spriteCacheFolder` (none when empty).
    explicit FrameRenderer(SDL_Renderer* renderer, const std::string& spriteCacheFolder = {});

    // Draws the queue as it stands now (the caller presents).
    void draw(const glm::vec4& background);
    void redraw();
    bool hasFrame() const { return hasFrame_; }
    // SDL_RenderGeometry calls of the last frame drawn.
    int drawCalls() const { return batch_.drawCalls(); }
    // The room a text takes in the font it is drawn with, in the units of its size.
    glm::vec2 measureText(const std::string& text, float fontSize, bool bold) { return texts_.measure(text, fontSize, bold); }
    // Draws the kept frame again and saves it as a PNG; false with `problem` set.
    bool saveScreenshot(const std::string& file, std::string& problem);
    // Drawn over every frame, screenshots included (the window's fade between scenes).
    void setOverlay(std::function<void()> overlay) { overlay_ = std::move(overlay); }

private:
    struct Frame {
        std::vector<SpriteDraw> sprites;
        std::vector<LineDraw> lines;
        std::vector<TextDraw> texts;
        glm::vec4 background{0.0f, 0.0f, 0.0f, 1.0f};
    };
    enum class Kind { Sprite, Line, Text };
    struct Item {
        Kind kind;
        std::size_t index;
        std::tuple<int, int, int, int> key; // space, layer, order, kind
        // World sprites only: equal ones are grouped by texture so that they share draw calls.
        const std::string* picture = nullptr;
        int width = 0;
    };

    void render();
    std::vector<Item> drawingOrder();
    float rasterWidth(const SpriteDraw& d, const SpriteAsset& asset) const;
    void drawSprite(const SpriteDraw& d);
    void drawLine(const LineDraw& d);
    void drawText(const TextDraw& d);

    SDL_Renderer* renderer_;
    SpriteTextures sprites_;
    TextTextures texts_;
    GeometryBatch batch_;
    Frame frame_;
    bool hasFrame_ = false;
    std::function<void()> overlay_;
};

} // namespace engine
