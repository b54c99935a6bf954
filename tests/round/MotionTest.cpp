/*
 * Steers the hook and the miner with pointer input, frame by frame, and reads the outcome from the
 * static flags of wagonController, Hook and ControllerApplication. A tap below the rail starts a
 * throw (isDragDown), the throw turns into a reel (isDragUp), and the hook is at rest when both
 * are false. A hold above the rail walks the miner instead, and walking and throwing shut each
 * other out. The speed tables are checked by calling the functions directly, without a scene.
 */
#include "tests/round/RoundFixture.h"

#include "engine/render/Animator.h"
#include "inhabitants/InstanceItem.h"
#include "round/ControllerApplication.h"
#include "round/MainCharater.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

#include <cmath>

namespace {

class MotionTest : public RoundFixture {};

TEST_F(MotionTest, TapsAreIgnoredDuringTheFirstSecond)
{
    // Not loadLevelReady(), which would already use up the delay under test. The first tap lands
    // in frame 31, about 0.52 s in, and the second in frame 62, about 1.03 s in.
    loadLevel();
    step(0.5);
    tap({0, -1});
    EXPECT_FALSE(wagonController::isDragDown);
    step(0.5);
    tap({0, -1});
    EXPECT_TRUE(wagonController::isDragDown);
}

TEST_F(MotionTest, OnlyATapBelowTheMinerLaunches)
{
    loadLevelReady();
    // The limit is strict: y 1.0 is refused and 0.99 accepted. The accepted tap is at x -2 while
    // the cart is at x 0, so the sideways position doesn't matter.
    tap({0, 1.0f});
    EXPECT_FALSE(wagonController::isDragDown) << "y 1.0 is the miner's rail";
    tap({-2, 0.99f});
    EXPECT_TRUE(wagonController::isDragDown);
    EXPECT_EQ(Hook::checkDrag, 1);
    EXPECT_FALSE(hookObject()->getComponent<engine::Collider2D>()->isTrigger()) << "the hook collides on the way out";
}

// The house banner stands over the dirt or in the bar below the view: tapping it must not throw.
TEST_F(MotionTest, APressOnAnInterfaceControlIsTheControlsAndLaunchesNothing)
{
    loadLevelReady();
    engine::GameObject* canvas = world->createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    engine::GameObject* banner = world->createObject("banner");
    banner->transform().setParent(&canvas->transform(), false);
    banner->transform().setLocalPosition({0.0f, -215.0f, 0.0f});
    // Centred on y -215, the banner covers x -160 to 160 and y -240 to -190. The three taps fall
    // on its middle and near two opposite corners, and the last tap of the test, at y -150, is 40
    // units above its top edge.
    banner->addComponent<engine::UIRect>()->size = {320.0f, 50.0f};
    banner->addComponent<engine::Button>();
    // Awakened after all components are in place, as RoundFixture::item() does, and given a frame
    // before the first tap.
    world->awaken(*canvas);
    frames(1, dt);
    for (const glm::vec2 on : {glm::vec2(0.0f, -215.0f), glm::vec2(150.0f, -230.0f), glm::vec2(-150.0f, -200.0f)}) {
        tap(engine::Screen::canvasToWorld(on));
        EXPECT_FALSE(wagonController::isDragDown) << on.x << ", " << on.y;
    }
    // The counter-check: without it the refusals above could just as well come from a cart that
    // takes no taps at all.
    tap(engine::Screen::canvasToWorld({0.0f, -150.0f}));
    EXPECT_TRUE(wagonController::isDragDown) << "just above the banner the dirt takes the tap";
}

TEST_F(MotionTest, HoldingAboveTheRailWalksAndWalkingBlocksTheLaunch)
{
    loadLevelReady();
    // Pressed and not released, so it counts as a hold. The walk has to begin between 0.25 and
    // 0.35 s of holding.
    engine::Input::press({-1.5f, 2.0f});
    step(0.25);
    EXPECT_FALSE(wagonController::isMove);
    step(0.1);
    ASSERT_TRUE(wagonController::isMove);
    EXPECT_NE(world->find("manWalk(Clone)"), nullptr);

    // A second pointer can't exist, but a tap edge while walking must not launch.
    engine::Input::press({-1.5f, 0.0f});
    frames(1, dt);
    EXPECT_FALSE(wagonController::isDragDown);

    engine::Input::release();
    frames(1, dt);
    EXPECT_FALSE(wagonController::isMove);
    // Looked up again by tag, because walking swaps objects: "manWalk(Clone)" takes the place of
    // the standing miner, and stopping brings in a fresh "man(Clone)". A pointer to the miner
    // taken before a walk must not be used after it.
    engine::GameObject* standing = world->findWithTag("man");
    ASSERT_NE(standing, nullptr);
    EXPECT_EQ(standing->name(), "man(Clone)");
    EXPECT_EQ(world->find("manWalk(Clone)"), nullptr);
}

TEST_F(MotionTest, TheMinerDoesNotWalkWhileTheHookIsOut)
{
    loadLevelReady();
    tap({0, -1});
    engine::Input::press({2.0f, 2.0f});
    // Longer than the 0.35 s by which a hold would have set a miner walking with the hook at rest.
    step(0.5);
    EXPECT_FALSE(wagonController::isMove);
    engine::Input::release();
}

TEST_F(MotionTest, TheWalkStopsAtTheEndsOfTheRail)
{
    loadLevelReady();
    engine::Input::press({-4.0f, 2.0f});
    step(3.0);
    engine::GameObject* walker = world->find("manWalk(Clone)");
    ASSERT_NE(walker, nullptr);
    EXPECT_NEAR(walker->transform().position().x, MainCharater::leftEnd, 0.05f);
    EXPECT_FALSE(ControllerApplication::showLeft);

    // Pressing again without a release moves the same hold to the other side, so the miner turns
    // and crosses the whole rail.
    engine::Input::press({4.0f, 2.0f});
    step(5.0);
    walker = world->find("manWalk(Clone)");
    ASSERT_NE(walker, nullptr);
    EXPECT_NEAR(walker->transform().position().x, MainCharater::rightEnd, 0.05f);
    EXPECT_FALSE(ControllerApplication::showRight);
    // The left flag drops at the left end only while he stands there; it must be back once he has
    // walked away.
    EXPECT_TRUE(ControllerApplication::showLeft);
    engine::Input::release();
}

// Throws the hook straight down at nothing and measures both legs.
class EmptyThrowTest : public RoundFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(EmptyThrowTest, TurnsBackAt37UnitsAndReelsAtTheEmptySpeed)
{
    const bool spinach = GetParam();
    // Set before the load and expected to hold during the reel, so loading the level must leave it
    // as it is.
    InstanceItem::isSpinach = spinach;
    loadLevelReady();
    launchStraightDown();
    // The cart stands at y 2 and the resting hook 0.4 below it.
    const float rootY = 1.6f;
    float deepest = rootY;
    double out = 0;
    // The 5 s cap ends the loop if the hook never turns, so the test fails on its numbers instead
    // of hanging.
    while (wagonController::isDragDown && out < 5) {
        frames(1, dt);
        out += dt;
        deepest = std::min(deepest, hookPosition().y);
    }
    EXPECT_NEAR(rootY - deepest, wagonController::reach, 0.06f);
    // A tolerance of 0.05 s is three frames, room for the frames in which the flags change over.
    EXPECT_NEAR(out, wagonController::reach / wagonController::runSpeed, 0.05);
    double back = 0;
    while (wagonController::isDragUp && back < 5) {
        frames(1, dt);
        back += dt;
    }
    // The two divisors are the empty-hook speeds, 7.0 with spinach and 3.5 without, as in the last
    // row of the reel speed table below.
    EXPECT_NEAR(back, wagonController::reach / (spinach ? 7.0 : 3.5), 0.05);
    EXPECT_TRUE(atRest());
    EXPECT_NEAR(hookPosition().y, rootY, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Spinach, EmptyThrowTest, ::testing::Bool());

TEST_F(MotionTest, TheReelSpeedFollowsWhatIsCarried)
{
    struct Case {
        bool* flag;
        float speed;
        float withSpinach;
    };
    // Spinach has no single factor. It triples the speed in these rows, for example 0.35 to 1.05,
    // except for the big stone, which goes from 0.25 to 1.5 (six times), and the empty hook, which
    // goes from 3.5 to 7.0 (twice).
    const Case cases[] = {
        {&Hook::isBigStone, 0.25f, 1.5f}, {&Hook::isSmallStone, 0.35f, 1.05f}, {&Hook::is500, 0.55f, 1.65f},
        {&Hook::is250, 0.85f, 2.55f},     {&Hook::is100, 1.2f, 3.6f},          {&Hook::isDiamond, 2.5f, 7.5f},
        {&Hook::isBag, 2.0f, 6.0f},       {nullptr, 3.5f, 7.0f},
    };
    for (const Case& c : cases) {
        for (const bool spinach : {false, true}) {
            // The flags are static, so the one set by the row before would otherwise still count
            // as carried.
            Hook::clear();
            if (c.flag != nullptr) *c.flag = true;
            InstanceItem::isSpinach = spinach;
            EXPECT_FLOAT_EQ(wagonController::reelSpeed(), spinach ? c.withSpinach : c.speed)
                << "expected " << c.speed << (spinach ? " with spinach" : "");
        }
    }
    Hook::clear();
    Hook::is2 = true;
    InstanceItem::isSpinach = false;
    EXPECT_FLOAT_EQ(wagonController::reelSpeed(), 3.5f) << "bones, bats and the like come back like an empty hook";
}

TEST_F(MotionTest, TheSwingGetsFasterAsTimeRunsOut)
{
    // The pairs sit on both edges of each band: 10 s left still gives 130 and 11 s gives 120. From
    // 51 s up the speed stays at 80.
    const std::pair<int, int> cases[] = {{0, 130},  {10, 130}, {11, 120}, {20, 120}, {21, 110}, {30, 110},
                                         {31, 100}, {40, 100}, {41, 90},  {50, 90},  {51, 80},  {75, 80}};
    for (const auto& [time, speed] : cases) EXPECT_EQ(wagonController::swingSpeed(time), speed) << time << " s left";
}

TEST_F(MotionTest, TheSwingTurnsBackAboutTwoThirdsOfARightAngleEachSide)
{
    loadLevelReady();
    float least = 0, most = 0;
    // Six seconds of frames, sampled one by one because the extremes are reached only for a
    // moment; the time has to cover a swing to both sides.
    for (int i = 0; i < 60 * 6; ++i) {
        frames(1, dt);
        const glm::vec3 toHook = hookPosition() - world->find("cart")->transform().position();
        // The angle is measured from straight down, positive to the right: an offset of (0, -0.4)
        // gives 0 degrees and (0.4, 0) would give 90.
        const float degrees = glm::degrees(std::atan2(toHook.x, -toHook.y));
        least = std::min(least, degrees);
        most = std::max(most, degrees);
    }
    EXPECT_NEAR(least, -66.7f, 1.5f);
    EXPECT_NEAR(most, 66.7f, 1.5f);
    // About seven seconds into the round the time left is still above 50 s, the band in which
    // swingSpeed() gives 80.
    EXPECT_EQ(wagonController::Instance->speedRotateHook, 80);
}

TEST_F(MotionTest, TheMinersPoseFollowsTheHook)
{
    loadLevelReady();
    auto* animator = world->find("man")->getComponent<engine::Animator>();
    EXPECT_TRUE(animator->GetBool("isIdle"));
    launchStraightDown();
    frames(1, dt);
    EXPECT_TRUE(animator->GetBool("isDragGold"));
    EXPECT_FALSE(animator->GetBool("isIdle"));
    // Called directly, with no stone on the hook, to show that choosing one pose also clears the
    // one before.
    wagonController::Instance->setAnimationMan(2);
    EXPECT_TRUE(animator->GetBool("isDragStone"));
    EXPECT_FALSE(animator->GetBool("isDragGold"));
}

TEST_F(MotionTest, TheMagnetDevilHoldsTheHookFourSecondsThenItComesStraightBack)
{
    loadLevelReady();
    // The box reaches up to y 0.6, straight under the hook resting at 1.6. The tag says nothing
    // about what it is, so the hook has to know it by something else.
    engine::GameObject* devil = item("quy_nam_cham", "Untagged", {0.0f, 0.4f}, {0.4f, 0.4f});
    launchStraightDown();
    ASSERT_TRUE(stepUntil([] { return Hook::isQuyNC; }, 1.0));
    EXPECT_EQ(Hook::quync.get(), devil);
    const glm::vec3 held = hookPosition();
    // Contact comes at the box's edge, yet the hook must end up at its centre, y 0.4.
    EXPECT_NEAR(held.y, 0.4f, 1e-4f) << "the hook jumps to the devil";

    // The 3.9 s here and the 0.3 s allowed below enclose the four-second hold. isDragDown stays
    // true all through it, so code that reads the flag can't take it to mean that the hook is
    // moving.
    step(3.9);
    EXPECT_TRUE(wagonController::isDragDown);
    EXPECT_NEAR(glm::distance(hookPosition(), held), 0.0f, 1e-4f) << "held still";
    EXPECT_TRUE(devil->getComponent<engine::Collider2D>()->isTrigger());

    ASSERT_TRUE(stepUntil([] { return wagonController::isDragUp; }, 0.3));
    EXPECT_FALSE(devil->getComponent<engine::Collider2D>()->isTrigger()) << "solid again once it lets go";
    ASSERT_TRUE(stepUntil(atRest, 3.0));
    EXPECT_FALSE(Hook::isQuyNC);
    EXPECT_NEAR(hookPosition().y, 1.6f, 1e-4f);
}

} // namespace
