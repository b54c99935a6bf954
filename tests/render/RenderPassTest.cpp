/*
 * Checks what a frame puts into the draw queue for sprites and lines, and how the camera sets the
 * view and the background. Objects are made through the fixture, a frame is run, and the draws it
 * copied are compared with sizes worked out from the SVG files at 100 px per unit. Sorting layers
 * are shared by the whole process, so the tests that read or reload them depend on the fixture's
 * reset before each test. The last test calls the SVG size reader directly, without a world.
 */
#include "tests/render/RenderFixture.h"
#include "tests/support/TempDirectory.h"

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteRenderer.h"

#include <gmock/gmock.h>

#include <fstream>

using engine::SpriteRenderer;

namespace {

class RenderPassTest : public RenderFixture {
protected:
    // The box drawing measures 50 x 20 px, so unscaled it covers 0.5 x 0.2 world units, the
    // numbers the size checks start from.
    SpriteRenderer* box(const std::string& name, const glm::vec3& at = glm::vec3(0.0f))
    {
        return make<SpriteRenderer>(name, at, [](SpriteRenderer& r) { r.sprite = "render-box"; });
    }
};

// Looks only at x and y, so it takes two- and three-part vectors alike and ignores depth.
MATCHER_P2(Near2, x, y, "") { return std::fabs(arg.x - x) < 1e-4f && std::fabs(arg.y - y) < 1e-4f; }

TEST_F(RenderPassTest, SpriteIsItsOwnSizeTimesTheWorldScaleOnItsLayer)
{
    SpriteRenderer* r = box("nugget", {1.0f, -0.5f, 0.0f});
    r->sortingLayerName = "money";
    r->sortingOrder = 7;
    r->color = {1.0f, 0.5f, 0.25f, 0.6f};
    engine::GameObject* parent = world->createObject("pile");
    parent->transform().setLocalScale({2.0f, 3.0f, 1.0f});
    // The false argument keeps the local values instead of the world placement, so the parent's
    // scale acts on the child. The local position set next replaces the one given to box: 0.5 * 2
    // = 1.0 across, as the centre check expects.
    r->transform().setParent(&parent->transform(), false);
    r->transform().setLocalPosition({0.5f, 0.0f, 0.0f});
    frames(1);
    ASSERT_EQ(sprites.size(), 1u);
    const engine::SpriteDraw& d = sprites[0];
    EXPECT_EQ(d.sprite, "render-box");
    EXPECT_EQ(d.space, engine::DrawSpace::World);
    EXPECT_THAT(d.size, Near2(0.5f * 2.0f, 0.2f * 3.0f)) << "50 x 20 px at 100 px per unit, scaled by the parent";
    EXPECT_THAT(d.center, Near2(1.0f, 0.0f));
    EXPECT_EQ(d.layer, layer("money"));
    EXPECT_EQ(d.order, 7);
    EXPECT_FLOAT_EQ(d.color.a, 0.6f);
    // Only the alpha changes, 0.6 - 0.5 = 0.1, and the next frame must pick it up from the live
    // renderer.
    r->setAlpha(r->alpha() - 0.5f);
    frames(1);
    EXPECT_NEAR(sprites.at(0).color.a, 0.1f, 1e-6f);
}

// One case for the turn test: how the object is set up, and the signed width and angle the draw
// must then have.
struct Turn {
    glm::vec3 euler;
    bool flipX;
    float width;    // signed: negative is mirrored
    float rotation; // degrees
};

class SpriteTurnTest : public RenderPassTest, public testing::WithParamInterface<Turn> {};

TEST_P(SpriteTurnTest, MirrorsAndTurnsWithTheObject)
{
    SpriteRenderer* r = box("walker");
    r->transform().setLocalEulerAngles(GetParam().euler);
    r->flipX = GetParam().flipX;
    frames(1);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_NEAR(sprites[0].size.x, GetParam().width, 1e-5f);
    // Mirroring is carried by the sign of the width alone; the height stays positive in every
    // case.
    EXPECT_NEAR(sprites[0].size.y, 0.2f, 1e-5f);
    EXPECT_NEAR(sprites[0].rotationDegrees, GetParam().rotation, 1e-3f);
}

// A half turn about y shows the sprite from behind, so it is mirrored and a 30 degree turn about z
// is seen the other way round, as -30. In the last case the half turn and flipX cancel each other
// and the width is positive again.
INSTANTIATE_TEST_SUITE_P(Turns, SpriteTurnTest,
                         testing::Values(Turn{{0, 0, 0}, false, 0.5f, 0.0f},
                                         Turn{{0, 180, 0}, false, -0.5f, 0.0f}, // the walking miner going left
                                         Turn{{0, 0, 30}, false, 0.5f, 30.0f},
                                         Turn{{0, 180, 30}, false, -0.5f, -30.0f},
                                         Turn{{0, 0, 0}, true, -0.5f, 0.0f},
                                         Turn{{0, 180, 0}, true, 0.5f, 0.0f}));

TEST_F(RenderPassTest, ViewBoxGivesTheSizeWhenWidthAndHeightAreMissing)
{
    make<SpriteRenderer>("gem", glm::vec3(0.0f), [](SpriteRenderer& r) { r.sprite = "render-viewbox"; });
    frames(1);
    ASSERT_EQ(sprites.size(), 1u);
    // With no width or height to go by, the size comes from the viewBox: 30 x 60 units at 100 per
    // world unit.
    EXPECT_THAT(sprites[0].size, Near2(0.3f, 0.6f));
}

TEST_F(RenderPassTest, OnlyActiveEnabledRenderersDraw)
{
    // Three boxes each have a different reason not to be drawn: a disabled component, an inactive
    // object and a scale of zero. Only the fourth is left to count.
    SpriteRenderer* off = box("off");
    off->setEnabled(false);
    box("hidden")->gameObject().setActive(false);
    box("shrunk")->transform().setLocalScale(glm::vec3(0.0f));
    box("shown");
    frames(1);
    ASSERT_EQ(sprites.size(), 1u);
}

TEST_F(RenderPassTest, QueueIsClearedAfterEveryFrame)
{
    box("a");
    frames(3);
    // The fixture copies the draws while the frame is being rendered, so its own list is still
    // filled after the queue has been emptied.
    EXPECT_EQ(sprites.size(), 1u) << "one frame's draws, not three";
    EXPECT_TRUE(engine::DrawQueue::sprites().empty());
}

TEST_F(RenderPassTest, UnknownSortingLayerDrawsOnDefaultAndIsLoggedOnce)
{
    SpriteRenderer* r = box("odd");
    r->sortingLayerName = "foreground";
    logged("");
    // The renderer looks up the layer name in each of the three frames, yet the name may be
    // reported just once.
    frames(3);
    EXPECT_EQ(sprites.at(0).layer, layer("Default"));
    const std::vector<std::string> lines = engine::Log::takeRecent();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("'foreground'") != std::string::npos; }), 1);
}

// The order is the meaning here: a layer's place in the list is the index that draws carry, so
// moving a name changes what covers what.
TEST_F(RenderPassTest, SortingLayersRunFromBackgroundToInterface)
{
    const std::vector<std::string> expected{"background", "Default", "item", "man", "money", "effect", "UI"};
    EXPECT_EQ(engine::SortingLayers::names(), expected);
}

TEST_F(RenderPassTest, BrokenSortingLayerListLeavesOnlyDefault)
{
    TempDirectory dir;
    // A list without "Default" is rejected as a whole. Neither "background" nor "item" survives,
    // and Default alone at index 0 remains, so that lookups have a layer to fall back on.
    std::ofstream(dir.file("layers.json")) << R"({"layers": ["background", "item"]})";
    logged("");
    engine::SortingLayers::load(dir.file("layers.json"));
    EXPECT_TRUE(logged("layers.json: has no \"Default\" layer"));
    EXPECT_EQ(engine::SortingLayers::names(), std::vector<std::string>{"Default"});
    EXPECT_EQ(engine::SortingLayers::indexOf("Default"), 0);
    // A good file loaded afterwards replaces the fallback again and brings back all seven layers.
    engine::SortingLayers::load(std::string(HOOKSTONE_DATA_DIR "/render/sorting-layers.json"));
    EXPECT_EQ(engine::SortingLayers::names().size(), 7u);
}

TEST_F(RenderPassTest, LineRunsThroughItsPointsInWorldSpace)
{
    // The object stands at (5, 5), far from both points, so any mixing of its position into the
    // line would show in the draw.
    auto* rope = make<engine::LineRenderer>("rope", glm::vec3(5.0f, 5.0f, 0.0f), [](engine::LineRenderer& l) {
        l.width = 0.03f;
        l.color = {0.2f, 0.1f, 0.0f, 1.0f};
    });
    rope->sortingLayerName = "man";
    rope->sortingOrder = 2;
    rope->setPosition(0, {0.0f, 1.7f, 0.0f});
    rope->setPosition(1, {0.4f, 0.2f, 0.0f});
    frames(1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0].from, Near2(0.0f, 1.7f)) << "points are world points, not offsets from the object";
    EXPECT_THAT(lines[0].to, Near2(0.4f, 0.2f));
    EXPECT_FLOAT_EQ(lines[0].width, 0.03f);
    EXPECT_EQ(lines[0].layer, layer("man"));
    EXPECT_EQ(lines[0].order, 2);
    EXPECT_EQ(rope->getPosition(1), glm::vec3(0.4f, 0.2f, 0.0f));
    logged("");
    // The line has two points, 0 and 1. Setting one past the end is reported with the object's
    // name and the point count instead of making the line longer.
    rope->setPosition(2, glm::vec3(1.0f));
    EXPECT_TRUE(logged("line of object 'rope' has no point 2 (it has 2)"));
}

TEST_F(RenderPassTest, MainCameraPlacesTheViewAndGivesTheBackground)
{
    make<engine::Camera>("Main Camera", {0.02f, 0.13f, -10.0f},
                         [](engine::Camera& c) { c.backgroundColor = {0.1f, 0.2f, 0.3f, 1.0f}; });
    frames(1);
    EXPECT_THAT(engine::Screen::cameraPosition(), Near2(0.02f, 0.13f));
    EXPECT_EQ(background, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    // The shake puts the camera back; with no camera at all the view is at the origin.
    world->destroy(world->find("Main Camera"));
    // A destroyed object goes at the end of a frame, so the second frame is the one sure to run
    // without a camera.
    frames(2);
    EXPECT_THAT(engine::Screen::cameraPosition(), Near2(0.0f, 0.0f));
}

struct BadSprite {
    const char* path;
    const char* logs;
};

class BadSpriteTest : public RenderPassTest, public testing::WithParamInterface<BadSprite> {};

TEST_P(BadSpriteTest, IsLoggedOnceWithItsFileAndDrawsNothing)
{
    logged("");
    // GetParam is static, so the lambda can call it without capturing the test.
    SpriteRenderer* r = make<SpriteRenderer>("gold", glm::vec3(0.0f), [](SpriteRenderer& s) { s.sprite = GetParam().path; });
    frames(3);
    EXPECT_TRUE(sprites.empty());
    const std::vector<std::string> lines = engine::Log::takeRecent();
    // Three frames with the same bad sprite make one line. The failure must be remembered, yet it
    // mustn't stick to the renderer, since another sprite name given later has to draw.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], testing::HasSubstr("sprite '" + std::string(GetParam().path) + "' of object 'gold'"));
    EXPECT_THAT(lines[0], testing::HasSubstr(GetParam().logs));
    // The object goes on; a good sprite set later draws.
    r->sprite = "render-box";
    frames(1);
    EXPECT_EQ(sprites.size(), 1u);
}

// Each case fails at another step: no such file, a file that isn't SVG, an SVG without any usable
// size, and a path that climbs out of its folder and must count as not found.
INSTANTIATE_TEST_SUITE_P(Files, BadSpriteTest,
                         testing::Values(BadSprite{"render-nowhere", "no file render-nowhere.svg in the content folders"},
                                         BadSprite{"render-garbage", "render-garbage.svg is not an SVG document"},
                                         BadSprite{"render-unsized", "render-unsized.svg declares no size"},
                                         BadSprite{"../resources/render-box", "no file"}));

TEST(SvgSize, ReadsTheRootElementOnly)
{
    glm::vec2 size;
    std::string problem;
    // Covers single and double quotes and a number with and without px. The inner svg element has
    // a size of its own, which must not replace the root's.
    ASSERT_TRUE(engine::readSvgSize(R"(<svg width='12.5px' height="8"><svg width="1" height="1"/></svg>)", size, problem));
    EXPECT_EQ(size, glm::vec2(12.5f, 8.0f));
    ASSERT_TRUE(engine::readSvgSize(R"(<svg width="2cm" height="1cm" viewBox="0 0 40 20"/>)", size, problem));
    EXPECT_EQ(size, glm::vec2(40.0f, 20.0f)) << "lengths in other units fall back to the viewBox";
    // The element name has to match as a whole; starting with "svg" isn't enough.
    EXPECT_FALSE(engine::readSvgSize("<svgx width='1' height='1'>", size, problem));
}

} // namespace
