#pragma once

#include <SDL2/SDL.h>

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace engine {

// Quads that share a texture and a clip rectangle, sent to SDL in one SDL_RenderGeometry call.
class GeometryBatch {
public:
    // Pixel corners and their texture coordinates, in order around the quad.
    using Corners = std::array<glm::vec2, 4>;

    explicit GeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The texture (null: plain colour) and clip (null: none) of the quads that follow.
    void use(SDL_Texture* texture, const SDL_Rect* clip);
    void quad(const Corners& corners, const Corners& uv, const glm::vec4& color);
    void flush();

    int drawCalls() const { return drawCalls_; }
    void resetCount() { drawCalls_ = 0; }

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    bool clipped_ = false;
    SDL_Rect clip_{};
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int drawCalls_ = 0;
};

} // namespace engine
