#pragma once

#include <cstdint>
#include <string>

struct SDL_Surface;

namespace engine {

// Rasterized sprites kept on disk between runs, so that a start need not rasterize its SVGs
// again. An entry is named by the SVG's content and the raster's width; one that can't be read
// or doesn't check out is ignored (and written again); a folder that can't be written turns the
// cache off for the run. Small rasters, quick to make, are not kept.
class SpriteDiskCache {
public:
    // Off when `folder` is empty.
    explicit SpriteDiskCache(std::string folder);

    // $XDG_CACHE_HOME/hookstone, else ~/.cache/hookstone; "" when neither can be known.
    static std::string userFolder();
    // The same hash names an SVG's entries in every run.
    static std::uint64_t contentHash(const std::string& bytes);

    bool enabled() const { return !folder_.empty(); }
    // The kept raster of the SVG with this hash at `width`, or null.
    SDL_Surface* load(std::uint64_t svgHash, int width) const;
    // Keeps a raster that was just made; turns the cache off when the folder can't be written.
    void store(std::uint64_t svgHash, int width, SDL_Surface* surface);
    // Deletes the entries used longest ago while the folder holds more than `bytes`.
    void trim(std::uintmax_t bytes) const;

private:
    std::string entryFile(std::uint64_t svgHash, int width) const;

    std::string folder_;
};

} // namespace engine
