#include "engine/backend/SpriteTextures.h"

#include "engine/backend/PixelSteps.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteAsset.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>


namespace engine {

namespace {
constexpr long keepFrames = 600;
} // namespace

SpriteTextures::~SpriteTextures()
{
    for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.texture);
}

const SpriteAsset* SpriteTextures::asset(const std::string& path)
{
    if (auto it = assets_.find(path); it != assets_.end()) return it->second;
    std::string problem;
    const SpriteAsset* found = SpriteAsset::find(path, problem);
    if (found == nullptr) Log::line("sprite '" + path + "': " + problem);
    assets_[path] = found;
    return found;
}

SDL_Texture* SpriteTextures::get(const SpriteAsset& asset, const std::string& path, float pixelWidth)
{
    const int width = snapUpToStep(pixelWidth);
    const auto key = std::make_pair(path, width);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    if (failed_.count(path)) return nullptr;
    SDL_Texture* texture = rasterize(asset, path, width);
    if (texture == nullptr) {
        failed_.insert(path);
        return nullptr;
    }
    textures_[key] = {texture, frame_};
    return texture;
}

SDL_Texture* SpriteTextures::rasterize(const SpriteAsset& asset, const std::string& path, int width)
{
    SDL_RWops* file = SDL_RWFromFile(asset.file.c_str(), "rb");
    SDL_Surface* surface = file ? IMG_LoadSizedSVG_RW(file, width, 0) : nullptr;
    if (file) SDL_RWclose(file);
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (texture == nullptr) {
        Log::line("sprite '" + path + "': " + asset.file + " cannot be drawn: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void SpriteTextures::endFrame()
{
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed <= keepFrames) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->second.texture);
        it = textures_.erase(it);
    }
}

} // namespace engine
