/*
 * Tests the two layers that keep rasterized sprites: SpriteDiskCache, which keeps rasters in files
 * between runs, and SpriteTextures, which holds textures in memory and can draw on such a folder.
 * The disk tests store a patterned surface and read it back through a small loader, after
 * damaging, blocking or trimming the folder in between. The texture tests draw into a memory
 * surface and look at its pixels, or follow the byte count as sizes change. There the order of
 * calls matters: beginFrame names what a frame will draw, get makes or finds a texture, and
 * endFrame lets go of what is no longer wanted.
 */
#include "engine/backend/SpriteDiskCache.h"
#include "engine/backend/SpriteTextures.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteAsset.h"
#include "tests/support/TempDirectory.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::SpriteDiskCache;

// A raster as the SVG loader makes them: 32-bit RGBA, each pixel different.
SDL_Surface* raster(int w, int h)
{
    // The caller owns the surface and has to free it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, which SDL may make larger than four bytes times the width.
        // The pattern depends on both x and y, so a shifted or swapped row shows up in a
        // comparison.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<char*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = static_cast<std::uint32_t>(x * 2654435761u ^ y * 40503u);
    }
    return s;
}

bool samePixels(SDL_Surface* a, SDL_Surface* b)
{
    // Size and format come first: with them equal, the row comparison below can't run past the
    // smaller surface or compare bytes that mean different colours.
    if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    for (int y = 0; y < a->h; ++y) {
        // Just the pixels of each row are compared, because any padding up to the pitch has no
        // defined content.
        if (std::memcmp(static_cast<char*>(a->pixels) + y * a->pitch, static_cast<char*>(b->pixels) + y * b->pitch,
                        static_cast<std::size_t>(a->w) * 4) != 0)
            return false;
    }
    return true;
}

// A kept raster read back into a surface, or null.
SDL_Surface* load(const SpriteDiskCache& cache, std::uint64_t svg, int width)
{
    // The cache hands a raster over through two callbacks. The first gets the height and pixel
    // format and makes the surface, the second receives the rows in runs of `count` starting at
    // `y`. The caller frees what is returned.
    SDL_Surface* s = nullptr;
    const bool kept = cache.load(
        svg, width,
        [&](int height, std::uint32_t format) {
            s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
            return s != nullptr;
        },
        [&](int y, int count, const void* pixels) {
            // The incoming rows are packed at width times 4 bytes, while the surface has its own
            // pitch, so a run is copied row by row rather than as one block.
            for (int i = 0; i < count; ++i)
                std::memcpy(static_cast<char*>(s->pixels) + (y + i) * s->pitch, static_cast<const char*>(pixels) + i * width * 4,
                            static_cast<std::size_t>(width) * 4);
        });
    // A load can fail after the surface was made, for example on damaged pixels, so a half-filled
    // surface is freed here instead of being returned.
    if (!kept && s != nullptr) {
        SDL_FreeSurface(s);
        s = nullptr;
    }
    return s;
}

// The one entry file a cache folder holds.
fs::path onlyEntry(const fs::path& folder)
{
    // The walk is recursive, so it holds whatever subfolders the cache uses. No entry and several
    // entries both give an empty path, which the caller's check then catches.
    std::vector<fs::path> found;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) found.push_back(e.path());
    return found.size() == 1 ? found[0] : fs::path();
}

TEST(SpriteDiskCache, AnotherRunGetsTheSamePixelsBackByContentAndWidth)
{
    TempDirectory dir;
    const std::uint64_t svg = SpriteDiskCache::contentHash("<svg width='10' height='5'/>");
    SDL_Surface* made = raster(200, 100);
    // This cache object is gone at the end of the statement. The one made below on the same folder
    // can get the pixels from disk alone, as a later run would.
    SpriteDiskCache(dir.file("cache")).store(svg, 200, made);

    const SpriteDiskCache next(dir.file("cache"));
    SDL_Surface* kept = load(next, svg, 200);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(samePixels(made, kept));
    SDL_FreeSurface(kept);
    EXPECT_EQ(load(next, svg, 201), nullptr) << "another width is another raster";
    EXPECT_EQ(load(next, SpriteDiskCache::contentHash("<svg width='10' height='6'/>"), 200), nullptr)
        << "an edited file is rasterized afresh";
    SDL_FreeSurface(made);

    // Small rasters are quicker to make than to read back.
    SDL_Surface* small = raster(20, 10);
    // 20 x 10 pixels are 800 bytes, against 80,000 for the raster above. The check below accepts
    // either no folder at all or an empty one.
    SpriteDiskCache(dir.file("small")).store(svg, 20, small);
    SDL_FreeSurface(small);
    EXPECT_FALSE(fs::exists(dir.file("small")) && !fs::is_empty(dir.file("small")));
}

TEST(SpriteDiskCache, ABrokenEntryIsIgnoredAndWrittenAgain)
{
    // Each damage gets the open entry and its size before any damage. Cutting short does nothing
    // here, because a stream can't shorten a file; the loop does that by path.
    const std::vector<std::pair<const char*, std::function<void(std::fstream&, std::uintmax_t)>>> damages = {
        {"cut short", [](std::fstream&, std::uintmax_t) {}},
        {"a pixel changed", [](std::fstream& f, std::uintmax_t size) { f.seekp(static_cast<long>(size) - 7); f.put('\x5a'); }},
        {"not an entry", [](std::fstream& f, std::uintmax_t) { f.seekp(0); f.write("PNG!", 4); }},
        {"a taller raster than the file holds", [](std::fstream& f, std::uintmax_t) { f.seekp(8); f.put('\x7f'); }},
        {"something after the pixels", [](std::fstream& f, std::uintmax_t size) { f.seekp(static_cast<long>(size)); f.write("junk", 4); }},
    };
    for (const auto& [what, damage] : damages) {
        TempDirectory dir;
        const std::uint64_t svg = SpriteDiskCache::contentHash(what);
        SDL_Surface* made = raster(128, 128);
        SpriteDiskCache cache(dir.file("cache"));
        cache.store(svg, 128, made);
        const fs::path entry = onlyEntry(dir.path());
        ASSERT_FALSE(entry.empty()) << what;
        const std::uintmax_t size = fs::file_size(entry);
        if (std::string(what) == "cut short") fs::resize_file(entry, size - 100);
        {
            // Opened for reading and writing without truncation, so the bytes not touched stay as
            // they were. The block closes the stream, which puts the change on disk before the
            // cache loads the entry.
            std::fstream f(entry, std::ios::in | std::ios::out | std::ios::binary);
            damage(f, size);
        }
        EXPECT_EQ(load(cache, svg, 128), nullptr) << what;
        // One bad entry must not turn the whole cache off, or the store that follows would do
        // nothing. That store also has to replace the file already there instead of taking it for
        // a good entry.
        EXPECT_TRUE(cache.enabled()) << what;
        cache.store(svg, 128, made);
        SDL_Surface* kept = load(cache, svg, 128);
        ASSERT_NE(kept, nullptr) << what << ": written again";
        EXPECT_TRUE(samePixels(made, kept)) << what;
        SDL_FreeSurface(kept);
        SDL_FreeSurface(made);
    }
}

TEST(SpriteDiskCache, AFolderThatCannotBeWrittenTurnsTheCacheOff)
{
    TempDirectory dir;
    // A file where the folder should be: no one, root included, can make the folder.
    std::ofstream(dir.file("blocked")) << "a file";
    SpriteDiskCache cache(dir.file("blocked") + "/hookstone");
    // Making the cache object doesn't yet reveal the blocked folder; the first store does, and
    // switches the cache off. After that, loading gives null and storing again must be harmless.
    EXPECT_TRUE(cache.enabled());
    SDL_Surface* made = raster(128, 128);
    cache.store(1, 128, made);
    EXPECT_FALSE(cache.enabled());
    EXPECT_EQ(load(cache, 1, 128), nullptr);
    cache.store(1, 128, made);
    SDL_FreeSurface(made);
    EXPECT_FALSE(SpriteDiskCache("").enabled());
}

TEST(SpriteDiskCache, TrimmingDeletesTheEntriesUsedLongestAgo)
{
    TempDirectory dir;
    SpriteDiskCache cache(dir.file("cache"));
    SDL_Surface* made = raster(128, 128);
    // One raster under three keys gives entries of the same size, so the limit further down can be
    // worked out from any of them.
    for (std::uint64_t svg : {1, 2, 3}) cache.store(svg, 128, made);
    std::vector<fs::path> entries;
    for (const auto& e : fs::recursive_directory_iterator(dir.path()))
        if (e.is_regular_file()) entries.push_back(e.path());
    ASSERT_EQ(entries.size(), 3u);
    const auto now = fs::file_time_type::clock::now();
    // All entries are set back an hour, so the one loaded next is clearly the newest, even on a
    // file system with coarse timestamps.
    for (const fs::path& e : entries) fs::last_write_time(e, now - std::chrono::hours(1));
    SDL_Surface* used = load(cache, 2, 128); // touched: the newest
    ASSERT_NE(used, nullptr);
    SDL_FreeSurface(used);
    // The limit has room for one entry and ten bytes more, so two of the three have to go, and
    // entry 2 must be the survivor.
    cache.trim(fs::file_size(entries[0]) + 10);
    EXPECT_EQ(load(cache, 1, 128), nullptr);
    EXPECT_EQ(load(cache, 3, 128), nullptr);
    used = load(cache, 2, 128);
    EXPECT_NE(used, nullptr);
    SDL_FreeSurface(used);
    SDL_FreeSurface(made);
}

TEST(SpriteDiskCache, TheUsersFolderFollowsXdgCacheHome)
{
    // The value is copied into a string because the pointer from getenv may no longer be valid
    // once the variable is changed.
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const std::optional<std::string> cache = saved("XDG_CACHE_HOME"), home = saved("HOME");
    setenv("XDG_CACHE_HOME", "/somewhere/cache", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(SpriteDiskCache::userFolder(), "/somewhere/cache/hookstone");
    setenv("XDG_CACHE_HOME", "relative", 1); // not absolute: not to be used
    EXPECT_EQ(SpriteDiskCache::userFolder(), "/home/player/.cache/hookstone");
    unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(SpriteDiskCache::userFolder(), "/home/player/.cache/hookstone");
    unsetenv("HOME");
    EXPECT_EQ(SpriteDiskCache::userFolder(), "");
    // The environment belongs to the whole process, so later tests would see these changes. Both
    // variables are unset by now, so one that was missing before needs nothing. The checks above
    // are non-fatal, so a failure still gets here.
    if (cache) setenv("XDG_CACHE_HOME", cache->c_str(), 1);
    if (home) setenv("HOME", home->c_str(), 1);
}

const std::string boxSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50"><rect width="100" height="50" fill="#c08040"/></svg>)";

// Sprite textures on a renderer that draws into memory: no display needed.
class SpriteTexturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr);
        fs::create_directories(dir.file("resources"));
        std::ofstream(dir.file("resources/box.svg")) << boxSvg;
        // The resource roots are shared by the whole process: the old ones are remembered before
        // the test folder takes their place, and TearDown puts them back.
        roots = engine::Resources::roots();
        engine::Resources::setRoots({dir.file("resources")});
    }
    void TearDown() override
    {
        engine::Resources::setRoots(roots);
        // The renderer goes before the surface it draws into. The SpriteTextures objects are
        // locals of the test bodies, so they are already gone when this runs.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }

    TempDirectory dir;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<std::string> roots;
};

TEST_F(SpriteTexturesTest, AGrowingSpriteLetsGoOfTheSizesItLeftBehind)
{
    engine::SpriteTextures textures(renderer);
    const engine::SpriteAsset* box = textures.asset("box");
    ASSERT_NE(box, nullptr);
    // From 16 to 4096 pixels wide, a little more each frame.
    std::size_t largest = 0;
    // Each step is 5% wider than the last. The texture can be wider than asked for, so its real
    // size is queried below before bytes are compared.
    for (float w = 16.0f; w < 4000.0f; w *= 1.05f) {
        SDL_Texture* texture = textures.get(*box, "box", w);
        ASSERT_NE(texture, nullptr);
        textures.endFrame();
        largest = std::max(largest, textures.bytes());
        // A card growing into view: from half a MiB on, only the size drawn is kept.
        int width = 0, height = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        if (width >= 512) {
            EXPECT_EQ(textures.bytes(), std::size_t(width) * std::size_t(height) * 4) << width;
        }
    }
    // 4096 x 2048 x 4 bytes is 32 MiB, so the bound is 32 + 8 + 32 = 72 MiB. `largest` is read
    // after endFrame, so it is the peak between frames, not within one.
    const std::size_t last = 4096u * 2048u * 4u;
    EXPECT_LT(largest, last + (std::size_t{8} << 20) + last) << "the budget, the frame's own and one just superseded";
    ASSERT_NE(textures.get(*box, "box", 4000.0f), nullptr) << "what is drawn stays";
}

TEST_F(SpriteTexturesTest, AKeptRasterIsDrawnInsteadOfRasterizingAgain)
{
    const std::string cache = dir.file("cache");
    // What an earlier run kept for this very file at 256 pixels: green, where the SVG is brown.
    SDL_Surface* green = SDL_CreateRGBSurfaceWithFormat(0, 256, 128, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(green, nullptr, SDL_MapRGBA(green->format, 0, 255, 0, 255));
    // Stored under the same key the textures will look up: the hash of the SVG's text and the
    // width 256. The height is 128 because the box is twice as wide as high.
    SpriteDiskCache(cache).store(SpriteDiskCache::contentHash(boxSvg), 256, green);
    SDL_FreeSurface(green);

    engine::SpriteTextures textures(renderer, cache);
    SDL_Texture* texture = textures.get(*textures.asset("box"), "box", 256.0f);
    ASSERT_NE(texture, nullptr);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    // The copy stretches the texture over the whole 64 x 64 target, so row 32, column 32 is near
    // its middle. RGBA32 lays its bytes out as red, green, blue, alpha on every platform, so the
    // first three can be compared directly.
    const auto* pixel = static_cast<const std::uint8_t*>(target->pixels) + 32 * target->pitch + 32 * 4;
    EXPECT_EQ(std::vector<int>(pixel, pixel + 3), (std::vector<int>{0, 255, 0}));

    // Another size is not kept: rasterized from the file, and kept from then on.
    ASSERT_NE(textures.get(*textures.asset("box"), "box", 400.0f), nullptr);
    int kept = 0;
    for (const auto& e : fs::recursive_directory_iterator(cache)) kept += e.is_regular_file();
    // One entry is the green one stored above, the other comes from the 400 pixel request.
    EXPECT_EQ(kept, 2);
}

TEST_F(SpriteTexturesTest, ALargeSpriteLetsGoOfItsRasterAsSoonAsAFrameDoesNotDrawIt)
{
    std::ofstream(dir.file("resources/other.svg")) << boxSvg;
    engine::SpriteTextures textures(renderer);
    const engine::SpriteAsset* box = textures.asset("box");
    const engine::SpriteAsset* other = textures.asset("other");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(textures.get(*box, "box", 1448.0f), nullptr);
    textures.endFrame();
    ASSERT_NE(textures.get(*box, "box", 2048.0f), nullptr);
    // Counted before endFrame, so the 1448 raster must have gone within get itself. What is left
    // is 2048 x 1024 x 4 bytes, 8 MiB.
    EXPECT_EQ(textures.bytes(), 2048u * 1024u * 4u) << "the size it grew out of went before the new one was made";
    textures.endFrame();
    // The next scene's background, by a caller that doesn't say what the frame draws: the
    // last one's, not drawn any more, goes at the frame's end.
    ASSERT_NE(textures.get(*other, "other", 2048.0f), nullptr);
    textures.endFrame();
    EXPECT_EQ(textures.bytes(), 2048u * 1024u * 4u);
    // Said beforehand, the large raster the frame doesn't draw goes before anything is made,
    // and a small one stays for when it is drawn again.
    textures.beginFrame({"box"});
    // The raster of `other` was the only one left, and this frame doesn't name it. Nothing has
    // been made for `box` yet, so the count is zero.
    EXPECT_EQ(textures.bytes(), 0u);
    ASSERT_NE(textures.get(*box, "box", 64.0f), nullptr);
    textures.endFrame();
    textures.beginFrame({"other"});
    // The frame doesn't name `box` either, but its 64 x 32 raster takes just 8192 bytes and is
    // kept.
    EXPECT_EQ(textures.bytes(), 64u * 32u * 4u);
}

// Left half red; the right half blue above green.
const std::string quartersSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="500" viewBox="0 0 1000 500">)"
                                R"(<rect width="500" height="500" fill="#ff0000"/><rect x="500" width="500" height="250" fill="#0000ff"/>)"
                                R"(<rect x="500" y="250" width="500" height="250" fill="#00ff00"/></svg>)";

TEST_F(SpriteTexturesTest, APartOfASpriteIsRasterizedAloneAtTheSizeDrawn)
{
    std::ofstream(dir.file("resources/quarters.svg")) << quartersSvg;
    // The same picture sized by its width and height alone, its attributes in single quotes.
    std::string sized = quartersSvg;
    // The counts 23 and 34 are the lengths of the texts searched for and must change with them. If
    // a text isn't found, replace throws, so an edited picture can't slip through unchanged.
    sized.replace(sized.find(R"( viewBox="0 0 1000 500")"), 23, "");
    sized.replace(sized.find(R"(xmlns="http://www.w3.org/2000/svg")"), 34, "xmlns='http://www.w3.org/2000/svg'");
    std::ofstream(dir.file("resources/sized.svg")) << sized;
    engine::SpriteTextures textures(renderer);
    struct Case {
        // Left, top, right and bottom of the part, in sixteenths of the sprite. For {9, 9, 15, 15}
        // of 2048 x 256 that is 6/16 each way, 768 x 96. In the picture it starts at x 562.5 and y
        // 281.25, past the borders at 500 and 250, so it is all green.
        std::array<int, 4> part;
        int width, height;
        std::vector<int> rgb;
    };
    // Drawn 2048 x 256: squeezed to a quarter of its own height.
    const Case cases[] = {
        {{0, 0, 8, 16}, 1024, 256, {255, 0, 0}},
        {{8, 0, 16, 8}, 1024, 128, {0, 0, 255}},
        {{8, 8, 16, 16}, 1024, 128, {0, 255, 0}},
        {{9, 9, 15, 15}, 768, 96, {0, 255, 0}},
    };
    for (const char* name : {"quarters", "sized"}) {
        for (const Case& c : cases) {
            const engine::SpriteAsset* asset = textures.asset(name);
            ASSERT_NE(asset, nullptr) << name;
            SDL_Texture* texture = textures.get(*asset, name, engine::SpriteRaster{2048, 256, c.part});
            ASSERT_NE(texture, nullptr) << name;
            int w = 0, h = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
            EXPECT_EQ(w, c.width) << name << " " << c.part[0] << "," << c.part[1];
            EXPECT_EQ(h, c.height) << name << " " << c.part[0] << "," << c.part[1];
            // Clears the previous case's picture, so its colours can't pass for this one's.
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            // The corners too: a part cut in the wrong place shows its neighbour's colour there.
            for (const auto& [x, y] : {std::pair{2, 2}, std::pair{61, 2}, std::pair{2, 61}, std::pair{61, 61}}) {
                const auto* pixel = static_cast<const std::uint8_t*>(target->pixels) + y * target->pitch + x * 4;
                EXPECT_EQ(std::vector<int>(pixel, pixel + 3), c.rgb) << name << " " << c.part[0] << "," << c.part[1] << " at " << x << "," << y;
            }
        }
    }
}

} // namespace
