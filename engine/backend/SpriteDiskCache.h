#pragma once

#include <cstdint>
#include <functional>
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

    // Makes what a kept raster goes into, given its height and SDL pixel format; false if it can't.
    using Open = std::function<bool(int height, std::uint32_t format)>;
    // Takes `count` rows from row `y` on, 4 bytes a pixel, `width` pixels a row.
    using Rows = std::function<void(int y, int count, const void* pixels)>;

    bool enabled() const { return !folder_.empty(); }
    // Reads the kept raster of the SVG with this hash at `width` a band of rows at a time, so
    // that a large one is never held twice; false when there is none or, once `open` was
    // called, when it doesn't check out (what it was read into is then to be dropped).
    bool load(std::uint64_t svgHash, int width, const Open& open, const Rows& rows) const;
    // Keeps a raster that was just made; turns the cache off when the folder can't be written.
    void store(std::uint64_t svgHash, int width, SDL_Surface* surface);
    // Deletes the entries used longest ago while the folder holds more than `bytes`.
    void trim(std::uintmax_t bytes) const;

private:
    std::string entryFile(std::uint64_t svgHash, int width) const;

    std::string folder_;
};

} // namespace engine
