#pragma once

#include "engine/backend/SpriteDiskCache.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

struct SpriteAsset;

// How a sprite is rasterized: whole, `width` pixels wide in its own shape; or, for a large one,
// `width` by `height` as it is drawn, and only the part the window shows, in sixteenths of each
// side (left, top, right, bottom).
struct SpriteRaster {
    int width = 0;
    int height = 0; // 0: the sprite's own shape, whole
    std::array<int, 4> part{0, 0, 16, 16};

    // The raster's own size in pixels, for a sprite of `aspect` (height / width).
    int pixelWidth() const;
    int pixelHeight(float aspect) const;
    bool operator==(const SpriteRaster&) const = default;
    // Spelled out: the browser build's standard library orders no std::array.
    bool operator<(const SpriteRaster& o) const
    {
        return std::tie(width, height, part[0], part[1], part[2], part[3]) <
               std::tie(o.width, o.height, o.part[0], o.part[1], o.part[2], o.part[3]);
    }
};

// SVG sprites rasterized at the size they are drawn (snapped up, see PixelSteps), so they stay
// crisp at any window size. Rasters are kept on disk in `cacheFolder` (none when empty), and
// textures no frame draws any more are let go of, the superseded sizes of a growing or
// shrinking sprite and the large ones (a scene's background) first.
class SpriteTextures {
public:
    explicit SpriteTextures(SDL_Renderer* renderer, const std::string& cacheFolder = {});
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The sprite's file and size, looked up once; null (logged once) when it can't be used.
    const SpriteAsset* asset(const std::string& path);
    // The sprite rasterized at least `pixelWidth` wide; null (logged once) when it can't be.
    SDL_Texture* get(const SpriteAsset& asset, const std::string& path, float pixelWidth);
    SDL_Texture* get(const SpriteAsset& asset, const std::string& path, const SpriteRaster& raster);
    // A raster this large is worth drawing only where the window shows it, and goes as soon as
    // it is superseded or a frame does not draw it, so that a scene's backgrounds are not held
    // beside the next scene's: they set the window's peak memory.
    static constexpr std::size_t largeBytes = std::size_t{1} << 20;
    // Before a frame draws: the large rasters of sprites it doesn't draw go, so that the last
    // scene's background is gone before the next one's is made.
    void beginFrame(std::vector<std::string_view> drawn);
    // Lets go of the textures no frame has drawn for a while, or sooner past a budget.
    void endFrame();
    // The bytes of pixels the kept textures hold.
    std::size_t bytes() const { return bytes_; }

private:
    struct Entry {
        SDL_Texture* texture;
        long lastUsed;
        std::size_t bytes;
    };
    using Key = std::pair<std::string, SpriteRaster>;

    SDL_Texture* rasterize(const SpriteAsset& asset, const std::string& path, const SpriteRaster& raster, std::size_t& bytes);
    // Read back from the disk cache, or null when it holds none.
    SDL_Texture* loadKept(std::uint64_t svgHash, int width, std::size_t& bytes);
    SDL_Texture* rasterizeAfresh(const std::string& svg, std::uint64_t svgHash, int width, std::size_t& bytes);
    SDL_Texture* upload(SDL_Surface* surface);
    void release(std::map<Key, Entry>::iterator it);
    // Before a sizeable sprite is rasterized at a new size: its other sizes this frame doesn't draw go first.
    void releaseOtherSizesOf(const std::string& path, const SpriteAsset& asset, const SpriteRaster& raster);
    void keepWithinBudget();

    SDL_Renderer* renderer_;
    SpriteDiskCache disk_;
    std::map<Key, Entry> textures_;
    std::map<std::string, const SpriteAsset*> assets_;
    std::map<std::string, long> lastDrawn_; // by path, whatever the size
    std::set<std::string> failed_;
    std::size_t bytes_ = 0;
    long frame_ = 0;
};

} // namespace engine
