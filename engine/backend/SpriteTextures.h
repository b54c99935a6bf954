#pragma once

#include "engine/backend/SpriteDiskCache.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

struct SpriteAsset;

// SVG sprites rasterized at the size they are drawn (snapped up, see PixelSteps), so they stay
// crisp at any window size. Rasters are kept on disk in `cacheFolder` (none when empty), and
// textures no frame draws any more are let go of, the superseded sizes of a growing or
// shrinking sprite first.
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
    using Key = std::pair<std::string, int>;

    SDL_Texture* rasterize(const SpriteAsset& asset, const std::string& path, int width, std::size_t& bytes);
    // Read back from the disk cache, or null when it holds none.
    SDL_Texture* loadKept(std::uint64_t svgHash, int width, std::size_t& bytes);
    SDL_Texture* rasterizeAfresh(const std::string& svg, std::uint64_t svgHash, int width, std::size_t& bytes);
    SDL_Texture* upload(SDL_Surface* surface);
    void release(std::map<Key, Entry>::iterator it);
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
