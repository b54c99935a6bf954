#include "engine/backend/ShownPart.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using engine::GeometryBatch;
using engine::SpriteRaster;

// A 1000 x 500 picture drawn as the quad from `topLeft`, `across` and `down` (window pixels)
// in a 1280 x 768 view.
struct Case {
    const char* what;
    glm::vec2 topLeft, across, down;
    bool shows;
    std::array<int, 4> part;       // {} where the sprite is left as it is
    float firstX, secondX;         // the drawn corners' x, top left and top right
};

GeometryBatch::Corners quad(const Case& c)
{
    return {c.topLeft, c.topLeft + c.across, c.topLeft + c.across + c.down, c.topLeft + c.down};
}

TEST(ShownPart, ALargeSpriteIsCutToWholeSixteenthsOfWhatTheViewShows)
{
    const SDL_Rect view{0, 0, 1280, 768};
    const Case cases[] = {
        {"inside the view", {100, 100}, {1024, 0}, {0, 512}, true, {0, 0, 16, 16}, 100, 1124},
        {"wider than the view", {-1024, 0}, {3328, 0}, {0, 768}, true, {4, 0, 12, 16}, -192, 1472},
        {"mirrored, measured from its own left", {2304, 0}, {-3328, 0}, {0, 768}, true, {4, 0, 12, 16}, 1472, -192},
        {"past the bottom", {0, 500}, {1280, 0}, {0, 1000}, true, {0, 0, 16, 5}, 0, 1280},
        {"wholly outside", {1300, 0}, {1024, 0}, {0, 512}, false, {}, 0, 0},
        {"small: left as it is", {-100, 0}, {200, 0}, {0, 100}, true, {}, -100, 100},
        {"turned: left as it is", {-500, 0}, {2000, 50}, {-25, 1000}, true, {}, -500, 1500},
    };
    for (const Case& c : cases) {
        GeometryBatch::Corners corners = quad(c);
        const SpriteRaster whole{static_cast<int>(std::abs(c.across.x))};
        SpriteRaster raster = whole;
        EXPECT_EQ(engine::shownPart({1000, 500}, view, raster, corners), c.shows) << c.what;
        if (!c.shows) continue;
        if (c.part == std::array<int, 4>{}) {
            EXPECT_EQ(raster, whole) << c.what;
        } else {
            EXPECT_EQ(raster.part, c.part) << c.what;
            // As large as drawn, in each direction.
            EXPECT_GE(raster.width, std::abs(c.across.x)) << c.what;
            EXPECT_GE(raster.height, std::abs(c.down.y)) << c.what;
            EXPECT_LT(raster.height, std::abs(c.down.y) * 1.1f) << c.what;
        }
        EXPECT_FLOAT_EQ(corners[0].x, c.firstX) << c.what;
        EXPECT_FLOAT_EQ(corners[1].x, c.secondX) << c.what;
    }
}

} // namespace
