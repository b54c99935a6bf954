/*
 * Flies bats in a loaded level and watches their controllers frame by frame: passes and rests,
 * pausing, being caught by the hook, and freezing under snow. The tests write delay directly to
 * start or hold back a flight, and do so after the first frame, in which a flying bat is moved to
 * an edge. GamePlayControl::paused and InstanceItem::isSnow are shared state that the tests switch
 * themselves.
 */
#include "tests/round/RoundFixture.h"

#include "inhabitants/BatController.h"
#include "inhabitants/InstanceItem.h"

#include "engine/core/Resources.h"
#include "engine/render/Animator.h"

#include <cmath>
#include <vector>

namespace {

class BatTest : public RoundFixture {
protected:
    engine::GameObject* bat(const std::string& kind, glm::vec2 at)
    {
        engine::GameObject* o = world->instantiate("prefabs/" + kind, {at, 0});
        o->setName(kind);
        return o;
    }

    // A half turn about the y axis points the local right axis at negative x. For a bat, turned
    // means flying right and unturned means flying left.
    static bool turned(const engine::GameObject& o) { return o.transform().right().x < 0; }
    static bool isWhole(float seconds) { return std::abs(seconds - std::round(seconds)) < 1e-6f; }
};

// One rest at an edge: where, which way the next pass goes, how long.
struct Rest {
    float x;
    float y;
    bool turned;
    float seconds;
};

TEST_F(BatTest, BatsFlyAcrossAtOneUnitASecondAndRestAtTheEdges)
{
    loadLevel();
    engine::GameObject* o = bat("bat", {0.0f, 0.0f});
    auto* controller = o->getComponent<BatController>();
    // Read before any frame runs, so the countdown has not yet touched the value.
    const float firstRest = controller->delay;
    EXPECT_TRUE(isWhole(firstRest));
    EXPECT_GE(firstRest, 2.0f);
    EXPECT_LE(firstRest, 9.0f);
    frames(1);
    // It starts at one edge, facing the other.
    const glm::vec3 start = o->transform().position();
    // Compared exactly, because the bat is put on the edge itself rather than flown close to it.
    EXPECT_EQ(std::abs(start.x), 4.5f);
    EXPECT_EQ(turned(*o), start.x < 0);
    EXPECT_GE(start.y, -1.4f);
    EXPECT_LE(start.y, 0.5f);

    std::vector<Rest> rests;
    float previousDelay = controller->delay;
    float previousX = start.x;
    // 70 s leave room for four rests even with the longest waits. Starting on the left: 9 s rest
    // and 9 s flight reach the right edge at 18 s, then 9 + 9 the left at 36, 5 + 9 the right at
    // 50, and 9 + 9 the left at 68.
    for (int i = 0; i < static_cast<int>(70 / dt); ++i) {
        frames(1);
        const glm::vec3 at = o->transform().position();
        // The delay falls while a bat rests, so a rise from one frame to the next marks the start
        // of a new rest.
        if (controller->delay > previousDelay) {
            rests.push_back({at.x, at.y, turned(*o), controller->delay});
        } else if (controller->delay <= 0 && at.x != previousX && std::abs(at.x) < 4.4f) {
            // In flight: one unit a second towards the facing side.
            ASSERT_NEAR(at.x - previousX, (turned(*o) ? 1.0f : -1.0f) * static_cast<float>(dt), 1e-4f);
            // The height is fixed for a whole pass; the flight is purely sideways.
            ASSERT_EQ(at.y, controller->axit_y_bat);
        }
        previousDelay = controller->delay;
        previousX = at.x;
    }
    // 9 s to cross and at most 9 s of rest: some passes at both edges in 70 s.
    ASSERT_GE(rests.size(), 4u);
    bool sawLeft = false;
    bool sawRight = false;
    for (const Rest& r : rests) {
        SCOPED_TRACE(r.x);
        EXPECT_TRUE(isWhole(r.seconds));
        EXPECT_GE(r.y, -1.4f);
        EXPECT_LE(r.y, 0.5f);
        // The two edges have different ranges: 4 to 9 s on the right but 4 to 5 s on the left. The
        // first rest, checked above, may be as short as 2 s.
        if (r.x > 0) {
            sawRight = true;
            EXPECT_EQ(r.x, 4.5f);
            EXPECT_FALSE(r.turned) << "the next pass goes left";
            EXPECT_GE(r.seconds, 4.0f);
            EXPECT_LE(r.seconds, 9.0f);
        } else {
            sawLeft = true;
            EXPECT_EQ(r.x, -4.5f);
            EXPECT_TRUE(r.turned) << "the next pass goes right";
            EXPECT_GE(r.seconds, 4.0f);
            EXPECT_LE(r.seconds, 5.0f);
        }
    }
    EXPECT_TRUE(sawLeft && sawRight);
}

TEST_F(BatTest, ABatStandsStillWhenPausedOrNotFlying)
{
    loadLevel();
    engine::GameObject* paused = bat("bat", {0.0f, 0.0f});
    engine::GameObject* grounded = bat("bat", {1.0f, -1.0f});
    // Switched off before its first frame, so this bat is not even moved to an edge and keeps the
    // place it was given.
    grounded->getComponent<BatController>()->setAnimation(false);
    frames(1);
    // With no rest left the bat would fly at once, so standing still can only come from the pause.
    paused->getComponent<BatController>()->delay = 0;
    const glm::vec3 pausedAt = paused->transform().position();
    GamePlayControl::paused = true;
    step(2.0);
    EXPECT_EQ(paused->transform().position(), pausedAt);
    GamePlayControl::paused = false;
    step(2.0);
    EXPECT_NE(paused->transform().position(), pausedAt);
    EXPECT_EQ(grounded->transform().position(), glm::vec3(1.0f, -1.0f, 0)) << "it never moves, not even to an edge";
}

TEST_F(BatTest, ACaughtBatStopsFlappingAndFlying)
{
    loadLevel();
    engine::GameObject* o = bat("bat", {0.0f, 0.0f});
    step(1.05);
    // Resting under the hook.
    o->getComponent<BatController>()->delay = 100;
    // Placed after the frames above, since the first of them would have moved the bat to an edge.
    o->transform().setPosition({0, -1.5f, 0});
    o->transform().setRotation(glm::quat(1, 0, 0, 0));

    launchStraightDown();
    ASSERT_TRUE(stepUntil([] { return wagonController::isDragUp; }, 2.0));
    const engine::Ref<BatController> carried = Hook::Instance->bat;
    ASSERT_TRUE(carried);
    EXPECT_EQ(&carried->gameObject(), Hook::Instance->goldDraged.get());
    // A free bat would take off with this delay, so the checks below show that being carried is
    // what stops it.
    carried->delay = 0;
    // The local position is compared because the hook moves through the world while it reels in.
    const glm::vec3 hanging = carried->transform().localPosition();
    int carriedFrames = 0;
    for (; carried && !carried->gameObject().destroyed(); ++carriedFrames) {
        frames(1);
        // The bat may go during the frame just run, so it is tested again before its animator is
        // read.
        if (!carried || carried->gameObject().destroyed()) break;
        auto* animator = carried->gameObject().getComponent<engine::Animator>();
        ASSERT_FALSE(animator->GetBool("isFly"));
        ASSERT_EQ(animator->currentStateName(), "still");
        ASSERT_EQ(carried->transform().localPosition(), hanging) << "it hangs where the hook holds it";
    }
    // Guards against a loop that ended after a few frames and so checked hardly anything.
    EXPECT_GT(carriedFrames, 30);
    EXPECT_FALSE(GamePlayControl::paused);
}

TEST_F(BatTest, SnowMagicFreezesDiamondBatsWhereTheLayoutPutThem)
{
    // Set before the level and the bats are made; the last bat below is made with the flag cleared
    // and keeps its controller.
    InstanceItem::isSnow = true;
    loadLevel();
    engine::GameObject* diamond = bat("bat_diamond", {1.0f, -0.5f});
    engine::GameObject* plain = bat("bat", {-1.0f, -0.5f});
    // Longer than the longest first rest of 9 s, so a bat still able to fly would have left its
    // place.
    step(12.0);
    EXPECT_EQ(diamond->getComponent<BatController>(), nullptr);
    EXPECT_FALSE(diamond->getComponent<engine::Animator>()->enabled());
    EXPECT_EQ(diamond->transform().position(), glm::vec3(1.0f, -0.5f, 0));
    // The ice is looked for only where its resource can be found; the other checks hold without
    // it.
    if (engine::Resources::exists("items/ice")) {
        EXPECT_FALSE(diamond->transform().children().empty()) << "inside its ice";
    }
    ASSERT_NE(plain->getComponent<BatController>(), nullptr);
    EXPECT_NE(plain->transform().position(), glm::vec3(-1.0f, -0.5f, 0)) << "plain bats still fly";

    InstanceItem::isSnow = false;
    engine::GameObject* later = bat("bat_diamond", {1.0f, -0.5f});
    EXPECT_NE(later->getComponent<BatController>(), nullptr) << "without the snow diamond bats fly";
}

} // namespace
