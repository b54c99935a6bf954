#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct SpriteAsset;

// SVG sprites rasterized at the size they are drawn (snapped up, see PixelSteps), so they stay
// crisp at any window size.
class SpriteTextures {
public:
    explicit SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The sprite's file and size, looked up once; null (logged once) when it can't be used.
    const SpriteAsset* asset(const std::string& path);
    // The sprite rasterized at least `pixelWidth` wide; null (logged once) when it can't be.
    SDL_Texture* get(const SpriteAsset& asset, const std::string& path, float pixelWidth);
    // Lets go of the textures no frame has drawn for a while.
    void endFrame();

private:
    struct Entry {
        SDL_Texture* texture;
        long lastUsed;
    };

    SDL_Texture* rasterize(const SpriteAsset& asset, const std::string& path, int width);

    SDL_Renderer* renderer_;
    std::map<std::pair<std::string, int>, Entry> textures_;
    std::map<std::string, const SpriteAsset*> assets_;
    std::set<std::string> failed_;
    long frame_ = 0;
};

} // namespace engine
