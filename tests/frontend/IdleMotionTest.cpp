#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "profile/Player.h"
#include "tests/frontend/FlowFixture.h"

#include <glm/glm.hpp>

#include <map>

namespace {

class IdleMotionTest : public FlowFixture {
protected:
    engine::CanvasBox box(const std::string& name)
    {
        engine::GameObject* object = world->find(name);
        if (object == nullptr) throw std::runtime_error("no object " + name);
        return *object->getComponent<engine::UIRect>()->canvasBox();
    }
};

// The main menu moves while it waits, but a click lands where it always did: no button's
// centre moves, and a breathing button's box never shrinks below its size at rest.
TEST_F(IdleMotionTest, TheMainMenuMovesWithoutMovingWhereItsButtonsTakeClicks)
{
    engine::PlayerPrefs::SetInt("LevelCurentKey", 4);
    load("NewMainMenu");
    // Where each button is and how large it is unscaled.
    std::map<const engine::Button*, engine::CanvasBox> rest;
    for (engine::Button* b : world->findObjectsOfType<engine::Button>()) {
        const engine::UIRect* rect = b->gameObject().getComponent<engine::UIRect>();
        rest[b] = {rect->canvasBox()->center, rect->size};
    }
    ASSERT_GT(rest.size(), 5u);
    const float signAtRest = box("sign").center.y;
    float playLargest = 0.0f, signLowest = signAtRest;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        frames(1);
        for (const auto& [button, was] : rest) {
            const engine::CanvasBox now = *button->gameObject().getComponent<engine::UIRect>()->canvasBox();
            ASSERT_NEAR(glm::distance(now.center, was.center), 0.0f, 1e-3f) << button->gameObject().name() << " frame " << frame;
            ASSERT_GE(now.size.x, was.size.x - 1e-3f) << button->gameObject().name();
            ASSERT_LE(now.size.x, was.size.x * 1.05f) << button->gameObject().name() << " breathes gently";
        }
        const engine::CanvasBox play = box("btPlay");
        playLargest = std::max(playLargest, play.size.x);
        // Just inside the resting box's corner still presses play.
        const glm::vec2 corner = play.center + glm::vec2(-70.0f, 70.0f);
        ASSERT_EQ(engine::Canvas::raycast(*world, corner), world->find("btPlay")) << "frame " << frame;
        signLowest = std::min(signLowest, box("sign").center.y);
    }
    EXPECT_GT(playLargest, 150.0f * 1.03f) << "the play button breathes";
    EXPECT_LT(signLowest, signAtRest - 2.0f) << "the shop sign bobs";
}

// The title drops in and settles in well under a second, then only floats a few units; it
// never takes the tap meant for the splash.
TEST_F(IdleMotionTest, TheSplashTitleAnimatesInAndNeverCatchesTheTap)
{
    load("PlashScreen");
    const engine::CanvasBox first = box("title");
    EXPECT_LT(first.size.x, 500.0f * 0.7f);
    EXPECT_GT(first.center.y, 90.0f + 40.0f);
    for (int frame = 0; frame < 3 * 60; ++frame) {
        ASSERT_EQ(engine::Canvas::raycast(*world, box("title").center), world->find("btTapToPlay")) << "frame " << frame;
        frames(1);
        if (frame < 40) continue;
        const engine::CanvasBox settled = box("title");
        ASSERT_NEAR(settled.size.x, 500.0f, 0.01f) << "frame " << frame;
        ASSERT_NEAR(settled.center.y, 90.0f, 4.01f) << "frame " << frame;
    }
}

// A chapter picture breathes slowly and only ever grows, so the view never shows past its edges.
TEST_F(IdleMotionTest, AChapterPictureBreathesWithoutShrinking)
{
    Player::LevelCurent = 3;
    load("Chap");
    engine::GameObject* picture = world->find("chap2(Clone)");
    ASSERT_NE(picture, nullptr);
    float largest = 0.0f;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        frames(1);
        const glm::vec3 s = picture->transform().localScale();
        ASSERT_GE(s.x, 1.0f);
        ASSERT_EQ(s.x, s.y);
        largest = std::max(largest, s.x);
    }
    EXPECT_GT(largest, 1.02f);
    EXPECT_LE(largest, 1.03f);
}

} // namespace
