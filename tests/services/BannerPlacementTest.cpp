#include "tests/frontend/FlowFixture.h"

#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "profile/Player.h"
#include "round/CatchCatalogue.h"
#include "services/AdService.h"
#include "services/BannerPlacement.h"
#include "services/HouseAdOverlay.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// The house banner at the bottom of the screen must never hide a catchable object or a button, nor a
// text where a place leaves it readable.
class BannerPlacementTest : public FlowFixture {
protected:
    engine::GameObject* banner()
    {
        engine::GameObject* overlay = world->find(HouseAdOverlay::objectName);
        engine::Transform* at = overlay ? overlay->transform().find("bannerBottom") : nullptr;
        return at ? &at->gameObject() : nullptr;
    }
    // The scene with its banner loaded, as the player sees it.
    engine::GameObject* bannerIn(const std::string& scene)
    {
        load(scene);
        frames(1);
        AdService::answerLoads(AdKind::Banner, true);
        frames(2);
        return banner();
    }
    // What the banner hides of what the player needs, by name.
    std::vector<std::string> covered(const engine::GameObject& shownBanner)
    {
        const engine::CanvasBox box = *shownBanner.getComponent<engine::UIRect>()->canvasBox();
        auto hits = [&](const glm::vec2& lo, const glm::vec2& hi) {
            return lo.x < box.max().x && box.min().x < hi.x && lo.y < box.max().y && box.min().y < hi.y;
        };
        std::vector<std::string> found;
        for (const auto& [tag, value] : CatchCatalogue::current().tags) {
            for (engine::GameObject* object : world->findGameObjectsWithTag(tag)) {
                const auto* renderer = object->getComponent<engine::SpriteRenderer>();
                std::string problem;
                const engine::SpriteAsset* asset = renderer ? engine::SpriteAsset::find(renderer->sprite, problem) : nullptr;
                if (asset == nullptr) continue;
                // A circle round the turned picture: wider than the picture, never narrower.
                const glm::vec2 centre = engine::Screen::worldToCanvas(glm::vec2(object->transform().position()));
                const glm::vec2 half = asset->worldSize() * glm::vec2(object->transform().lossyScale()) * 0.5f;
                const bool turned = std::abs(object->transform().eulerAngles().z) > 0.5f;
                const glm::vec2 reach = (turned ? glm::vec2(glm::length(half)) : glm::abs(half)) * 100.0f;
                if (hits(centre - reach, centre + reach)) found.push_back(object->name());
            }
        }
        for (engine::Button* button : world->findObjectsOfType<engine::Button>()) {
            engine::GameObject& object = button->gameObject();
            if (&object == &shownBanner) continue;
            const auto* rect = object.getComponent<engine::UIRect>();
            if (rect == nullptr || !object.activeInHierarchy()) continue;
            const auto b = rect->canvasBox();
            if (b && hits(b->min(), b->max())) found.push_back(object.name());
        }
        // The overlay's own words are on the banner.
        const engine::Transform* overlay = shownBanner.transform().parent();
        for (engine::Text* text : world->findObjectsOfType<engine::Text>()) {
            bool own = false;
            for (const engine::Transform* t = &text->transform(); t != nullptr && !own; t = t->parent()) own = t == overlay;
            const auto b = text->gameObject().getComponent<engine::UIRect>()->canvasBox();
            if (!own && !text->text().empty() && b && hits(b->min(), b->max())) found.push_back(text->gameObject().name());
        }
        return found;
    }
};

TEST_F(BannerPlacementTest, InNoLevelLayoutDoesTheBannerCoverACatchableObjectAButtonOrAText)
{
    int shownIn = 0;
    for (int level = 1; level <= 59; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Player::LevelCurent = level;
        engine::GameObject* strip = bannerIn("NewGamePlay");
        ASSERT_NE(strip, nullptr);
        for (int check = 0; check < 2; ++check) {
            if (strip->activeInHierarchy()) {
                EXPECT_EQ(covered(*strip), std::vector<std::string>{});
                const engine::CanvasBox box = *strip->getComponent<engine::UIRect>()->canvasBox();
                EXPECT_NEAR(box.min().y, -engine::Screen::referenceHeight * 0.5f, 0.01f) << "on the bottom edge";
                EXPECT_GE(box.min().x, -engine::Screen::referenceWidth * 0.5f - 0.01f);
                EXPECT_LE(box.max().x, engine::Screen::referenceWidth * 0.5f + 0.01f);
                shownIn += check == 0 ? 1 : 0;
            }
            // The wizards' treasures circle and the creatures move: it keeps clear as they do.
            seconds(2.0);
        }
    }
    EXPECT_GE(shownIn, 20) << "layouts with room at the bottom still show the banner";
}

// The stall's hint line runs along the middle of the menu's bottom edge, between its buttons: with
// no place beside it the banner still shows (it stays shown in every scene), covering no button;
// a text gives way only where a place leaves it readable.
TEST_F(BannerPlacementTest, TheMenusBannerShowsOverItsHintOnlyWhenNoPlaceLeavesItToRead)
{
    Player::LevelCurent = 3;
    engine::GameObject* strip = bannerIn("NewMainMenu");
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(strip->activeInHierarchy()) << "texts alone never hide the banner";
    EXPECT_EQ(covered(*strip), std::vector<std::string>{"txtHint"});

    // A short hint at one side leaves room beside it: the banner moves off it.
    engine::GameObject* hint = world->find("txtHint");
    hint->getComponent<engine::Text>()->setText("Tap.");
    hint->getComponent<engine::UIRect>()->size.x = 40.0f;
    const glm::vec3 at = hint->transform().localPosition();
    hint->transform().setLocalPosition({-150.0f, at.y, at.z});
    frames(2);
    ASSERT_TRUE(strip->activeInHierarchy());
    EXPECT_EQ(covered(*strip), std::vector<std::string>{});
}

TEST_F(BannerPlacementTest, AFreeSpotIsTheNearestToTheMiddleAndAKeptSpotStaysWhileClear)
{
    const glm::vec2 size(320, 50);
    const float y = -215.0f;
    struct Case {
        const char* what;
        std::vector<engine::CanvasBox> clear;
        std::optional<float> now;
        std::optional<float> x;
    };
    const Case cases[] = {
        {"nothing in the way", {}, std::nullopt, 0.0f},
        {"an object low in the middle pushes it aside", {{{0, -220}, {60, 40}}}, std::nullopt, -200.0f},
        {"an object high up is no matter", {{{0, -150}, {60, 40}}}, std::nullopt, 0.0f},
        {"where it stands is kept while clear", {}, 120.0f, 120.0f},
        {"a kept place that gets covered moves", {{{120, -220}, {40, 40}}}, 120.0f, -65.0f},
        {"no room anywhere", {{{-200, -230}, {20, 20}}, {{0, -230}, {20, 20}}, {{200, -230}, {20, 20}}}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<glm::vec2> spot = BannerPlacement::freeSpot(c.clear, size, 800.0f, c.now);
        ASSERT_EQ(spot.has_value(), c.x.has_value());
        if (!spot) continue;
        EXPECT_NEAR(spot->x, *c.x, 5.01f);
        EXPECT_FLOAT_EQ(spot->y, y);
    }
}

// The banner stands in a bar beyond the view when one holds it at its drawn size (320 x 50 canvas
// units), and only then: a 4:3 window's bar below, a very wide window's bar at the right.
TEST_F(BannerPlacementTest, TheBannerStandsInABarOfTheWindowOnlyWhenOneHoldsIt)
{
    const glm::vec2 size(320, 50);
    struct Case {
        const char* what;
        glm::ivec2 window, origin, view;
        std::optional<glm::vec2> spot;
    };
    const Case cases[] = {
        {"no bars (headless)", {800, 480}, {0, 0}, {800, 480}, std::nullopt},
        {"4:3: in the middle of the bar below", {960, 720}, {0, 72}, {960, 576}, glm::vec2(0, -270)},
        {"portrait: the bar below is deep", {800, 1200}, {0, 360}, {800, 480}, glm::vec2(0, -420)},
        {"16:10: the bar below is too low", {1280, 800}, {0, 16}, {1280, 768}, std::nullopt},
        {"16:9: the side bars are too narrow", {1280, 720}, {40, 0}, {1200, 720}, std::nullopt},
        {"21:9: a side bar is half the banner wide", {1680, 720}, {240, 0}, {1200, 720}, std::nullopt},
        {"32:9: at the foot of the bar at the right", {2560, 720}, {680, 0}, {1200, 720}, glm::vec2(626.67f, -215)},
        {"a bar just the banner's height", {800, 530}, {0, 0}, {800, 480}, glm::vec2(0, -265)},
        {"a bar a pixel short of it", {800, 529}, {0, 0}, {800, 480}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<glm::vec2> spot = BannerPlacement::barSpot(c.window, c.origin, c.view, size);
        ASSERT_EQ(spot.has_value(), c.spot.has_value());
        if (!spot) continue;
        EXPECT_NEAR(spot->x, c.spot->x, 0.01f);
        EXPECT_NEAR(spot->y, c.spot->y, 0.01f);
    }
}

} // namespace
