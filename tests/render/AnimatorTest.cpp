/*
 * Drives an animator through small test resources and reads back its state name, its parameters,
 * the transform and the sprite it writes into a SpriteRenderer on the same object. The miner
 * helper builds that pair and keeps the renderer in the fixture; a test then sets booleans or
 * calls Play and lets time pass with frames. A state entered through setController or Play shows
 * its sprite at once, while the tests give a transition a frame to be taken. The parametrised
 * suite at the end feeds in resources that can't be used.
 */
#include "tests/render/RenderFixture.h"

#include "engine/core/ObjectLoader.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

#include <gmock/gmock.h>

#include <cmath>

using engine::Animator;
using engine::SpriteRenderer;

namespace {

class AnimatorTest : public RenderFixture {
protected:
    // A miner: a sprite renderer driven by the test animator resource.
    Animator* miner(const std::string& controller = "render-miner")
    {
        engine::GameObject* o = world->createObject("man");
        renderer = o->addComponent<SpriteRenderer>();
        Animator* a = o->addComponent<Animator>();
        // The renderer is added before this call, because the first state's sprite is expected on
        // it without any frame having run.
        a->setController(controller);
        return a;
    }

    // Belongs to the latest miner() call: a second call in the same test overwrites it.
    SpriteRenderer* renderer = nullptr;
};

TEST_F(AnimatorTest, StartsInTheFirstStateAndShowsItsFrames)
{
    Animator* a = miner();
    EXPECT_EQ(a->currentStateName(), "idle");
    EXPECT_EQ(renderer->sprite, "render-frame1");
    EXPECT_TRUE(a->GetBool("isIdle"));
    EXPECT_FALSE(a->GetBool("isDragGold"));
}

// Assigning the controller field, unlike calling setController, leaves the loading to the next
// frame, so one frame has to pass before the state can be read.
TEST_F(AnimatorTest, ResourceNamedByCodeAfterCreationLoadsByTheNextFrame)
{
    engine::GameObject* o = world->createObject("bat");
    auto* picture = o->addComponent<SpriteRenderer>();
    Animator* a = o->addComponent<Animator>();
    a->controller = "render-miner";
    frames(1);
    EXPECT_EQ(a->currentStateName(), "idle");
    EXPECT_EQ(picture->sprite, "render-frame1");
}

// Going from idle to pull needs isDragGold true and isIdle false together. Two frames with only
// the first of them set must therefore change nothing. The way back needs isIdle alone, since
// isDragGold is still true when idle returns.
TEST_F(AnimatorTest, BooleansTakeTransitionsBothWays)
{
    Animator* a = miner();
    a->SetBool("isDragGold", true);
    frames(2);
    EXPECT_EQ(a->currentStateName(), "idle") << "every condition of a transition must hold";
    a->SetBool("isIdle", false);
    frames(1);
    EXPECT_EQ(a->currentStateName(), "pull");
    a->SetBool("isIdle", true);
    frames(1);
    EXPECT_EQ(a->currentStateName(), "idle");
}

TEST_F(AnimatorTest, TheSameResourceSetAgainStartsAfreshWithItsOwnValues)
{
    Animator* a = miner();
    a->SetBool("isDragGold", true);
    a->SetBool("isIdle", false);
    frames(1);
    ASSERT_EQ(a->currentStateName(), "pull");
    // The name is the one already set, so a shortcut for an unchanged controller would break this:
    // the state and both booleans must go back to the resource's own values.
    a->setController("render-miner");
    EXPECT_EQ(a->currentStateName(), "idle");
    EXPECT_TRUE(a->GetBool("isIdle"));
    EXPECT_FALSE(a->GetBool("isDragGold"));
    // Its transitions still follow the values set from now on.
    a->SetBool("isDragGold", true);
    a->SetBool("isIdle", false);
    frames(1);
    EXPECT_EQ(a->currentStateName(), "pull");
}

// No frame runs between destroy and the last check, so the old renderer can still be read through
// its pointer. Playing "crazy" matters because it starts on render-frame2, while idle had left
// render-frame1 on the old renderer: the two sprites show which renderer was written to.
TEST_F(AnimatorTest, FramesGoToTheRendererThatTakesTheGoneOnesPlace)
{
    Animator* a = miner();
    frames(1);
    world->destroy(renderer);
    auto* replacement = renderer->gameObject().addComponent<SpriteRenderer>();
    a->Play("crazy");
    EXPECT_EQ(replacement->sprite, "render-frame2");
    EXPECT_EQ(renderer->sprite, "render-frame1") << "the gone renderer is left as it was";
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateButDoesNotRestartItsTarget)
{
    Animator* a = miner();
    a->Play("crazy");
    // isFly stays true for all the frames that follow, so the transition's condition holds again
    // in each of them. If it restarted "bob" every time, the normalized time would stay near zero
    // and never pass 0.2.
    a->SetBool("isFly", true);
    frames(1);
    EXPECT_EQ(a->currentStateName(), "bob");
    frames(15);
    EXPECT_EQ(a->currentStateName(), "bob");
    EXPECT_GT(a->normalizedTime(), 0.2f) << "an any-state transition must not restart its own target";
}

TEST_F(AnimatorTest, FramesAdvanceAtTheirRateAndLoop)
{
    Animator* a = miner();
    // With isIdle left true, the transition from pull to idle would be taken in the first frame
    // and end the animation.
    a->SetBool("isIdle", false);
    a->Play("pull"); // 2 frames at 4 per second
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        // The sprite is read before time moves on, so the samples are taken at 0, 0.25, 0.5 and
        // 0.75 s. At 4 frames per second each step is one animation frame, and the third sample
        // shows the wrap back to the first.
        seen.push_back(renderer->sprite);
        frames(1, 0.25);
    }
    EXPECT_THAT(seen, testing::ElementsAre("render-frame1", "render-frame2", "render-frame1", "render-frame2"));
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheWholeStateThenHoldsNoLonger)
{
    Animator* a = miner();
    a->Play("crazy"); // 2 frames at 2 per second: one second long, not looping
    // Three steps make 0.75 s, inside the second half-second frame and short of the end. The
    // fourth step reaches 1.0 s, the full length, and only then is the state left for idle.
    frames(3, 0.25);
    EXPECT_EQ(a->currentStateName(), "crazy");
    EXPECT_EQ(renderer->sprite, "render-frame1") << "the last frame of the play-through";
    frames(1, 0.25);
    EXPECT_EQ(a->currentStateName(), "idle");
}

TEST_F(AnimatorTest, PlayJumpsToTheStartOfAState)
{
    Animator* a = miner();
    a->Play("crazy");
    // 0.6 s at 2 frames per second lies in the second frame, render-frame1. Playing the state that
    // is already running must still go back to its first frame, render-frame2, and to time 0.
    frames(1, 0.6);
    EXPECT_EQ(renderer->sprite, "render-frame1");
    a->Play("crazy");
    EXPECT_EQ(renderer->sprite, "render-frame2");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsStill)
{
    Animator* a = miner();
    a->SetBool("isIdle", false);
    a->Play("pull");
    a->setEnabled(false);
    // A disabled animator still takes new parameter values but doesn't act on them. The 2.5 s that
    // follow would otherwise both change the sprite and leave "pull"; the stored value takes
    // effect in the first frame after enabling.
    a->SetBool("isIdle", true);
    frames(10, 0.25);
    EXPECT_EQ(a->currentStateName(), "pull");
    EXPECT_EQ(renderer->sprite, "render-frame1");
    a->setEnabled(true);
    frames(1, 0.25);
    EXPECT_EQ(a->currentStateName(), "idle");
}

TEST_F(AnimatorTest, PositionTrackMovesWithTheObjectAndIsTakenBackOnLeaving)
{
    Animator* a = miner();
    a->SetBool("isFly", true);
    a->Play("bob");
    frames(1, 0.5);
    EXPECT_NEAR(a->transform().position().y, 0.5f, 1e-5f);
    // Game code moves the object meanwhile; the offset rides on top of it.
    a->transform().setPosition({2.0f, 1.0f, 0.0f});
    // At 0.75 s the track gives 0.25, where it gave 0.5 before. The old offset is taken out of the
    // position the game set before the new one goes in: 1.0 - 0.5 + 0.25 = 0.75. Leaving the state
    // takes out the last 0.25, which gives 0.5.
    frames(1, 0.25);
    EXPECT_NEAR(a->transform().position().y, 1.0f - 0.5f + 0.25f, 1e-5f);
    a->Play("idle");
    EXPECT_NEAR(a->transform().position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(a->transform().position().y, 0.5f, 1e-5f) << "the offset goes when the state ends";
}

TEST_F(AnimatorTest, ScaleAndRotationTracksSetTheTransform)
{
    Animator* a = miner();
    a->transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
    a->Play("grow");
    frames(1, 0.5);
    EXPECT_NEAR(a->transform().localScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(a->transform().localScale().y, 2.0f, 1e-5f);
    const glm::vec3 e = engine::eulerFromQuat(a->transform().localRotation());
    // Euler angles aren't unique: -315 and 45 degrees are the same turn, so z is brought into 0 to
    // 360 first. For the same reason y is compared without its sign, as 180 and -180 both mean
    // mirrored.
    EXPECT_NEAR(std::fmod(e.z + 360.0f, 360.0f), 45.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(e.y), 180.0f, 1e-3f) << "a mirrored object stays mirrored";
}

TEST_F(AnimatorTest, ParametersSetInDataWinOverTheResourcesOwn)
{
    // As a level layout sets a bat's "isFly".
    auto node = std::make_shared<const nlohmann::json>(nlohmann::json::parse(R"({
        "name": "bat", "components": [{"type": "SpriteRenderer"},
        {"type": "Animator", "controller": "render-miner", "parameters": {"isFly": true}}]})"));
    // The values from the data must survive the loading of the controller, and isIdle, which the
    // data doesn't name, must keep the resource's value. The miner made last uses the same
    // resource and shows that the bat's override stayed with the bat.
    engine::ObjectLoader loader(*world, "layout.json");
    engine::GameObject* bat = loader.buildObject(node, nullptr);
    world->awaken(*bat);
    Animator* a = bat->getComponent<Animator>();
    EXPECT_TRUE(a->GetBool("isFly"));
    EXPECT_TRUE(a->GetBool("isIdle"));
    EXPECT_FALSE(miner()->GetBool("isFly"));
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedOnceAndIgnored)
{
    Animator* a = miner();
    logged("");
    a->SetBool("isJumping", true);
    a->SetBool("isJumping", true);
    a->Play("dance");
    // Two calls with the same unknown parameter and one with an unknown state make two lines. They
    // are taken before GetBool asks for the unknown name again, so that call can't alter the
    // count.
    const std::vector<std::string> lines = engine::Log::takeRecent();
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines, testing::Contains(testing::HasSubstr("no parameter 'isJumping'")));
    EXPECT_THAT(lines, testing::Contains(testing::HasSubstr("no state 'dance'")));
    EXPECT_FALSE(a->GetBool("isJumping"));
    EXPECT_EQ(a->currentStateName(), "idle");
}

struct BadAnimator {
    const char* controller;
    const char* logs; // what the line must say
};

class BadAnimatorTest : public AnimatorTest, public testing::WithParamInterface<BadAnimator> {};

TEST_P(BadAnimatorTest, IsReportedWithItsFileAndTheObjectLivesOnStill)
{
    logged("");
    Animator* a = miner(GetParam().controller);
    const std::vector<std::string> lines = engine::Log::takeRecent();
    // Both texts must be in one and the same line, so that the report ties the object to the
    // reason.
    EXPECT_THAT(lines, testing::Contains(testing::AllOf(testing::HasSubstr("'man'"), testing::HasSubstr(GetParam().logs))));
    EXPECT_EQ(a->currentStateName(), "");
    // With no state loaded, setting, playing and running frames must all pass without harm to the
    // object.
    a->SetBool("isIdle", true);
    a->Play("idle");
    frames(2);
    EXPECT_EQ(world->find("man"), &a->gameObject());
}

INSTANTIATE_TEST_SUITE_P(Resources, BadAnimatorTest,
                         testing::Values(BadAnimator{"render-missing", "no file render-missing.anim.json"},
                                         BadAnimator{"render-broken", "render-broken.anim.json: transition 0: field to: no state 'run'"},
                                         BadAnimator{"render-truncated", "render-truncated.anim.json"}));

} // namespace
