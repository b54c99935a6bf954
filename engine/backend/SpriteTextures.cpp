/*
 * Turns SVG sprites into SDL textures, kept by path and raster. A request is answered from the
 * kept textures first; a miss reads the SVG, cuts out the wanted part, and tries the disk under
 * that text's hash before rasterizing. Each use stamps its entry with the current frame number,
 * and what may go is judged by those stamps, so beginFrame, the draws and endFrame must come in
 * that order. The byte total grows where a texture is inserted and shrinks in release.
 */
#include "engine/backend/SpriteTextures.h"

#include "engine/backend/PixelSteps.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteAsset.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

namespace engine {

namespace {
// Checked on every 60th frame only, so an unused texture goes 601 to 660 frames after its last
// draw.
constexpr long keepFrames = 600;
// Past this many bytes of textures, those no longer drawn go at the end of the frame: a size of
// a sprite drawn since at another size at once, any other after a while.
constexpr std::size_t budgetBytes = std::size_t{8} << 20;
// Looked at only past the budget. A small texture drawn more recently stays, so the total can
// remain above the budget.
constexpr long idleFrames = 30;
// A sprite this large drawn at a new size lets go of its other sizes at once: a card growing
// into view would otherwise leave a trail of them as large as the budget.
constexpr std::size_t supersededAtOnceBytes = std::size_t{256} << 10;
// What the sprite cache may take on disk, trimmed when the window closes.
constexpr std::uintmax_t diskCacheBytes = std::uintmax_t{64} << 20;

std::string readFile(const std::string& file, bool& ok)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    ok = static_cast<bool>(in);
    return text.str();
}

float aspectOf(const SpriteAsset& asset) { return asset.pixelSize.x > 0.0f ? asset.pixelSize.y / asset.pixelSize.x : 1.0f; }
} // namespace

// Rounds up to whole pixels: 100 wide with part 0 to 3 gives (300 + 15) / 16 = 19, while the
// whole, 0 to 16, gives exactly 100.
int SpriteRaster::pixelWidth() const { return std::max(1, (width * (part[2] - part[0]) + 15) / 16); }

int SpriteRaster::pixelHeight(float aspect) const
{
    // Without a height the part plays no role here: width 100 at aspect 0.5 gives 50.
    if (height == 0) return std::max(1, static_cast<int>(std::lround(width * aspect)));
    return std::max(1, (height * (part[3] - part[1]) + 15) / 16);
}

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, const std::string& cacheFolder)
    : renderer_(renderer), disk_(cacheFolder)
{
}

// The renderer must still exist here, since SDL frees a renderer's textures along with it.
SpriteTextures::~SpriteTextures()
{
    for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.texture);
    disk_.trim(diskCacheBytes);
}

const SpriteAsset* SpriteTextures::asset(const std::string& path)
{
    if (auto it = assets_.find(path); it != assets_.end()) return it->second;
    std::string problem;
    const SpriteAsset* found = SpriteAsset::find(path, problem);
    if (found == nullptr) Log::line("sprite '" + path + "': " + problem);
    // A null is stored too, which keeps a bad path from being looked up and logged again.
    assets_[path] = found;
    return found;
}

SDL_Texture* SpriteTextures::get(const SpriteAsset& asset, const std::string& path, float pixelWidth)
{
    return get(asset, path, SpriteRaster{snapUpToStep(pixelWidth)});
}

SDL_Texture* SpriteTextures::get(const SpriteAsset& asset, const std::string& path, const SpriteRaster& raster)
{
    // Stamped by path even when the texture is found: keepWithinBudget compares it with each
    // size's own stamp to tell which are superseded.
    lastDrawn_[path] = frame_;
    auto key = std::make_pair(path, raster);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    // One failure bars new rasters of the path at any size; sizes already kept are still served by
    // the lookup above.
    if (failed_.count(path)) return nullptr;
    releaseOtherSizesOf(path, asset, raster);
    std::size_t bytes = 0;
    SDL_Texture* texture = rasterize(asset, path, raster, bytes);
    if (texture == nullptr) {
        failed_.insert(path);
        return nullptr;
    }
    textures_.emplace(std::move(key), Entry{texture, frame_, bytes});
    bytes_ += bytes;
    return texture;
}

SDL_Texture* SpriteTextures::rasterize(const SpriteAsset& asset, const std::string& path, const SpriteRaster& raster,
                                       std::size_t& bytes)
{
    bool read = false;
    std::string svg = readFile(asset.file, read);
    const int width = raster.pixelWidth();
    if (read && raster.height != 0) {
        const glm::vec4 part = glm::vec4(raster.part[0], raster.part[1], raster.part[2], raster.part[3]) / 16.0f;
        svg = svgPart(svg, part, {width, raster.pixelHeight(aspectOf(asset))});
        // An empty cut counts as unreadable: it skips both the disk and the rasterizer and ends in
        // the log line below.
        read = !svg.empty();
    }
    // A part is a document of its own, kept on disk by its own content.
    const std::uint64_t hash = SpriteDiskCache::contentHash(svg);
    SDL_Texture* texture = read ? loadKept(hash, width, bytes) : nullptr;
    if (texture == nullptr && read) texture = rasterizeAfresh(svg, hash, width, bytes);
    if (texture == nullptr) {
        Log::line("sprite '" + path + "': " + asset.file + " cannot be drawn: " + (read ? SDL_GetError() : "unreadable"));
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

SDL_Texture* SpriteTextures::loadKept(std::uint64_t svgHash, int width, std::size_t& bytes)
{
    SDL_Texture* texture = nullptr;
    const bool kept = disk_.load(
        svgHash, width,
        [&](int height, std::uint32_t format) {
            texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, width, height);
            bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
            return texture != nullptr;
        },
        [&](int y, int count, const void* pixels) {
            const SDL_Rect band{0, y, width, count};
            SDL_UpdateTexture(texture, &band, pixels, width * 4);
        });
    if (kept) return texture;
    // A texture left here was made by the first callback before the entry failed its check, so its
    // pixels can't be used.
    if (texture != nullptr) SDL_DestroyTexture(texture);
    return nullptr;
}

SDL_Texture* SpriteTextures::rasterizeAfresh(const std::string& svg, std::uint64_t svgHash, int width, std::size_t& bytes)
{
    // SDL reads straight from the string's memory, so `svg` must stay unchanged until the close
    // below.
    SDL_RWops* in = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    // Height 0 lets SDL_image derive it from the SVG's shape. The call leaves the stream open,
    // hence the separate close.
    SDL_Surface* surface = in ? IMG_LoadSizedSVG_RW(in, width, 0) : nullptr;
    if (in) SDL_RWclose(in);
    if (surface == nullptr) return nullptr;
    disk_.store(svgHash, width, surface);
    SDL_Texture* texture = upload(surface);
    // Replaces whatever a failed loadKept left in `bytes`, and has to read the surface before it
    // is freed.
    bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
    SDL_FreeSurface(surface);
    return texture;
}

SDL_Texture* SpriteTextures::upload(SDL_Surface* surface)
{
    // In the raster's own format where the renderer takes it: no converted copy of a large
    // sprite on the way to the texture.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, surface->format->format, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
    if (texture != nullptr && SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) == 0) return texture;
    if (texture != nullptr) SDL_DestroyTexture(texture);
    return SDL_CreateTextureFromSurface(renderer_, surface);
}

// Invalidates `it` alone, as erasing from a map does; loops over the map therefore take the next
// iterator first.
void SpriteTextures::release(std::map<Key, Entry>::iterator it)
{
    SDL_DestroyTexture(it->second.texture);
    bytes_ -= it->second.bytes;
    textures_.erase(it);
}

void SpriteTextures::releaseOtherSizesOf(const std::string& path, const SpriteAsset& asset, const SpriteRaster& raster)
{
    const double pixels = double(raster.pixelWidth()) * raster.pixelHeight(aspectOf(asset));
    // The limit is 65536 pixels at 4 bytes each, so a 256 by 256 raster already counts as
    // sizeable.
    if (pixels * 4.0 < double(supersededAtOnceBytes)) return;
    // A default raster has width 0 and sorts before the path's real sizes, so the walk starts at
    // the first of them.
    for (auto it = textures_.lower_bound({path, SpriteRaster{}}); it != textures_.end() && it->first.first == path;) {
        auto next = std::next(it);
        if (it->second.lastUsed != frame_) release(it);
        it = next;
    }
}

void SpriteTextures::keepWithinBudget()
{
    // Oldest first among those that may go: superseded sizes, then the idle.
    std::vector<std::pair<std::pair<bool, long>, std::map<Key, Entry>::iterator>> candidates;
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        const long used = it->second.lastUsed;
        if (used == frame_) continue;
        // Last used in frame 10 while its path was drawn in frame 12 means another size has taken
        // over.
        const bool superseded = lastDrawn_[it->first.first] > used;
        const bool large = it->second.bytes >= largeBytes;
        // False sorts before true, so superseded and large textures go ahead of idle ones, each
        // group oldest first: large from frame 50, superseded from 90, then idle from 20.
        if (superseded || large || frame_ - used >= idleFrames) candidates.push_back({{!superseded && !large, used}, it});
    }
    std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [order, it] : candidates) {
        if (bytes_ <= budgetBytes) break;
        release(it);
    }
}

void SpriteTextures::beginFrame(std::vector<std::string_view> drawn)
{
    std::sort(drawn.begin(), drawn.end());
    for (auto it = textures_.begin(); it != textures_.end();) {
        auto next = std::next(it);
        // Matched by path, so every large size of a sprite in `drawn` stays, whichever size the
        // frame will ask for.
        if (it->second.bytes >= largeBytes && !std::binary_search(drawn.begin(), drawn.end(), it->first.first)) release(it);
        it = next;
    }
}

void SpriteTextures::endFrame()
{
    // Must come before the frame number advances: textures drawn in this frame are spared because
    // their stamp equals it.
    if (bytes_ > budgetBytes) keepWithinBudget();
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        auto next = std::next(it);
        if (frame_ - it->second.lastUsed > keepFrames) release(it);
        it = next;
    }
}

} // namespace engine
