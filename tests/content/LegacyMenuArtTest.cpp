#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

// The legacy menu's mine opening is a dark fill between two beams that end at x 340 of the
// 800 x 480 picture (their stroke a little past it), over the rock's slope and the night sky.
// Past the beams' end, along the opening's rows, the picture shows the bluish sky or hills, not
// a band of the opening's brown left hanging in the air.
TEST(LegacyMenuArtTest, TheMineOpeningEndsWithItsBeams)
{
    const std::string file = std::string(HOOKSTONE_DATA_DIR) + "/resources/sprites/legacy/menu_bg.svg";
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << file << ": " << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    ASSERT_EQ(rgba->w, 800);
    ASSERT_EQ(rgba->h, 480);
    for (int y = 236; y < 268; y += 4)
        for (int x = 344; x < 360; ++x) {
            const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
            EXPECT_GT(p[2], p[0]) << "at " << x << ", " << y << ": (" << int(p[0]) << ", " << int(p[1]) << ", " << int(p[2]) << ")";
        }
    SDL_FreeSurface(rgba);
}

} // namespace
