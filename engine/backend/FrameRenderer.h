#pragma once

#include "engine/backend/GeometryBatch.h"
#include "engine/backend/SpriteTextures.h"
#include "engine/backend/TextTextures.h"
#include "engine/render/DrawQueue.h"

#include <SDL2/SDL_rect.h>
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
    // Drawn over every frame, screenshots included (the window's fade between scenes).
    void setOverlay(std::function<void()> overlay) { overlay_ = std::move(overlay); }
    // A text as the last frame drew it, in window pixels: the box it was laid out in, the
    // rectangle of its texture (cut to what shows), its colours and rim width, and whether a
    // picture drawn later lies over its middle.
    struct DrawnText {
        std::string text;
        DrawSpace space;
        SDL_FRect box;
        SDL_Rect glyphs;
        glm::vec4 color;
        glm::vec4 outlineColor;
        float outlineWidth;
        bool covered = false;
    };
    const std::vector<DrawnText>& drawnTexts() const { return drawnTexts_; }
    // Draws the kept frame again (without its texts if asked) and saves it as a PNG; false with `problem` set.
    bool saveScreenshot(const std::string& file, bool texts, std::string& problem);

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

    void render(bool texts = true);
    std::vector<Item> drawingOrder();
    float rasterWidth(const SpriteDraw& d, const SpriteAsset& asset) const;
    void drawSprite(const SpriteDraw& d);
    void drawLine(const LineDraw& d);
    void drawText(const TextDraw& d);
    void markCovered(const GeometryBatch::Corners& corners, const SDL_Rect& clip);
    void drawOutline(const glm::vec2& origin, const glm::vec2& size, float rim, const glm::vec4& color);

    SDL_Renderer* renderer_;
    SpriteTextures sprites_;
    TextTextures texts_;
    GeometryBatch batch_;
    Frame frame_;
    bool hasFrame_ = false;
    std::function<void()> overlay_;
    std::vector<DrawnText> drawnTexts_;
};

} // namespace engine
