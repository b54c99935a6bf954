/*
 * Gathers quads as pairs of triangles and hands them to SDL together. Quads take the texture and
 * clip last given to use(), which sends off the waiting ones when either changes; the last batch
 * of a frame needs a flush() of its own.
 */
#include "engine/backend/GeometryBatch.h"

#include <algorithm>

namespace engine {

namespace {
Uint8 channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
} // namespace

void GeometryBatch::use(SDL_Texture* texture, const SDL_Rect* clip)
{
    const bool clipped = clip != nullptr;
    if (texture == texture_ && clipped == clipped_ && (!clipped || sameRect(*clip, clip_))) return;
    // Must come before the new state is stored: flush() draws the waiting quads with the old
    // texture and clip.
    flush();
    texture_ = texture;
    clipped_ = clipped;
    if (clipped) clip_ = *clip;
}

void GeometryBatch::quad(const Corners& corners, const Corners& uv, const glm::vec4& color)
{
    const SDL_Color c{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    const int first = static_cast<int>(vertices_.size());
    for (std::size_t i = 0; i < 4; ++i)
        vertices_.push_back({{corners[i].x, corners[i].y}, c, {uv[i].x, uv[i].y}});
    // The second quad of a batch starts at vertex 4, so its indices are 4, 5, 6, 4, 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + i);
}

void GeometryBatch::flush()
{
    if (indices_.empty()) return;
    SDL_RenderSetClipRect(renderer_, clipped_ ? &clip_ : nullptr);
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

} // namespace engine
