// The dark wizards: guarding their treasure, falling once it is gone, and their missiles.

#include "tests/round/RoundFixture.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Animator.h"
#include "inhabitants/DWController.h"
#include "inhabitants/DWControllerLeft.h"
#include "round/gold.h"
#include "round/gold_left.h"

namespace {

// Builds its scenes by hand: a test places a ball, treasure and a wizard in a loaded level, runs a
// few frames and reads the wizard's state. Whether treasure is placed decides the course of a
// test, because a wizard who finds none falls on his first frame.
class WizardTest : public RoundFixture {
protected:
    void SetUp() override
    {
        RoundFixture::SetUp();
        // Stored before loadLevel, so the key is already there when the level starts.
        engine::PlayerPrefs::SetInt("tipPhuThuy", 1);
        loadLevel();
    }

    // With no prefab given, the object's own name picks it: "Dark_Wizard" loads
    // "prefabs/Dark_Wizard". The object is renamed because an instance otherwise carries a
    // "(Clone)" suffix, and the tests look the balls up by their plain names.
    engine::GameObject* place(const std::string& name, glm::vec2 at, const std::string& prefab = "")
    {
        engine::GameObject* o = world->instantiate(prefab.empty() ? "prefabs/" + name : prefab, {at, 0});
        o->setName(name);
        return o;
    }

    static std::string state(engine::GameObject* o) { return o->getComponent<engine::Animator>()->currentStateName(); }
    static bool trigger(engine::GameObject* o) { return o->getComponent<engine::Collider2D>()->isTrigger(); }
    static bool kinematic(engine::GameObject* o) { return o->getComponent<engine::Rigidbody2D>()->isKinematic(); }
};

// Two pieces of treasure bring the counter to 2 and hold the wizard in the air as a kinematic,
// solid body. Once the counter reads 0 he turns angry, then becomes a falling trigger, and takes
// his ball with him when he is destroyed.
TEST_F(WizardTest, AWizardGuardsHisTreasureAndFallsOnceTheLastIsTaken)
{
    place("lightningBallBase", {1.5f, -0.5f});
    place("pink-gem", {1.5f, -1.1f}, "prefabs/DW/pink-gem");
    place("small-gold_DW", {1.5f, 0.1f}, "prefabs/DW/small-gold_DW");
    engine::GameObject* wizard = place("Dark_Wizard", {2.6f, -0.5f});
    frames(1);
    EXPECT_EQ(gold::count, 2);
    EXPECT_TRUE(DWController::isFall);
    EXPECT_EQ(DWController::Instance, wizard->getComponent<DWController>());
    step(3);
    EXPECT_TRUE(kinematic(wizard));
    EXPECT_FALSE(trigger(wizard)) << "the hook bounces off him";
    EXPECT_GT(wizard->transform().position().y, -1.2f) << "floating";

    // Setting the counter stands in for hooking both pieces. The wizard answers a zero by moving
    // it on to -1, so the same zero can't start a second fall.
    gold::count = 0;
    frames(1);
    EXPECT_EQ(gold::count, -1);
    EXPECT_FALSE(DWController::isFall);
    EXPECT_EQ(state(wizard), "DW_Angry");
    // The body is checked one frame after the animation, once the change to a falling trigger has
    // been made.
    frames(1);
    EXPECT_FALSE(kinematic(wizard));
    EXPECT_TRUE(trigger(wizard)) << "the hook passes through him now";
    // A Ref tests false once its object is destroyed, so it can still be asked after the fall,
    // when the plain pointer must not be used.
    engine::Ref<engine::GameObject> gone = wizard;
    step(3);
    EXPECT_FALSE(gone);
    EXPECT_EQ(world->find("lightningBallBase"), nullptr) << "his ball went with him";
    EXPECT_EQ(DWController::Instance, nullptr);
}

// With no treasure placed the counter stands at zero on the wizard's first frame, so he falls at
// once and leaves it at -1. Playing "NemMin" by hand then clears the anger, and a counter of -3
// must bring back neither the anger nor a change of the counter.
TEST_F(WizardTest, AWizardWithNoTreasureFallsAtOnceAndACounterBelowZeroNeverAgain)
{
    engine::GameObject* wizard = place("Dark_Wizard", {2.6f, -0.5f});
    frames(1);
    EXPECT_EQ(gold::count, -1);
    EXPECT_FALSE(DWController::isFall);
    EXPECT_EQ(state(wizard), "DW_Angry");

    // Later anger comes from the hook, not from the counter.
    wizard->getComponent<engine::Animator>()->Play("NemMin");
    gold::count = -3;
    frames(2);
    EXPECT_EQ(gold::count, -3);
    EXPECT_EQ(state(wizard), "NemMin");
}

TEST_F(WizardTest, AMissileLeavesAtOnceFliesToTheBallAndIsReplacedEveryFiveSeconds)
{
    engine::GameObject* ball = place("lightningBallBase", {1.0f, -0.5f});
    place("pink-gem", {1.0f, -1.1f}, "prefabs/DW/pink-gem");
    engine::GameObject* wizard = place("Dark_Wizard", {2.6f, -0.5f});
    frames(1);
    auto* w = wizard->getComponent<DWController>();
    engine::Ref<engine::GameObject> first = w->arcaneMissileBaseInstance;
    ASSERT_TRUE(first) << "the first leaves on the first frame";
    EXPECT_FLOAT_EQ(first->transform().position().z, 10.0f) << "in front of the ball";
    const float startX = first->transform().position().x;
    step(0.5);
    EXPECT_LT(first->transform().position().x, startX);
    step(2);
    // Compares x and y alone, because the missile flies at z 10 while the ball was placed at z 0.
    EXPECT_EQ(glm::vec2(first->transform().position()), glm::vec2(ball->transform().position())) << "arrived on the ball";
    // 0.5 + 2 + 2.6 = 5.1 seconds in all, just past the five-second replacement.
    step(2.6);
    EXPECT_FALSE(first);
    EXPECT_TRUE(w->arcaneMissileBaseInstance) << "replaced by a new one";
}

TEST_F(WizardTest, WhilePausedTheWizardNeitherBobsNorFires)
{
    place("lightningBallBase", {1.0f, -0.5f});
    place("pink-gem", {1.0f, -1.1f}, "prefabs/DW/pink-gem");
    engine::GameObject* wizard = place("Dark_Wizard", {2.6f, -0.5f});
    frames(1);
    auto* w = wizard->getComponent<DWController>();
    engine::Ref<engine::GameObject> missile = w->arcaneMissileBaseInstance;
    GamePlayControl::paused = true;
    const glm::vec3 at = wizard->transform().position();
    // Six seconds outlast the five-second interval, so a wizard who ignored the pause would have
    // replaced the missile and emptied the Ref.
    step(6);
    EXPECT_EQ(wizard->transform().position(), at);
    EXPECT_TRUE(missile) << "no new missile";
    GamePlayControl::paused = false;
    step(1);
    EXPECT_NE(wizard->transform().position(), at) << "bobbing again";
}

// The left wizard takes whichever ball is in the level, but takes down with him the one named
// "lightningBallBaseLeft" and leaves the shared "lightningBallBase" standing.
TEST_F(WizardTest, ALeftWizardUsesTheSharedBallWhenHeHasNoneAndLeavesItBehind)
{
    struct Case {
        const char* ball;
        bool ballGoes;
    };
    for (const Case c : {Case{"lightningBallBase", false}, Case{"lightningBallBaseLeft", true}}) {
        SCOPED_TRACE(c.ball);
        // A new level for each case keeps the shared ball that the first case leaves behind out of
        // the second.
        loadLevel();
        engine::GameObject* ball = place(c.ball, {-1.0f, -0.5f});
        engine::GameObject* wizard = place("Dark_WizardLeft", {-2.6f, -0.5f});
        frames(1);
        auto* w = wizard->getComponent<DWControllerLeft>();
        EXPECT_EQ(w->lightningBallBase.get(), ball);
        EXPECT_EQ(DWControllerLeft::Instance, w);
        engine::Ref<engine::GameObject> gone = wizard;
        step(3);
        EXPECT_FALSE(gone) << "no treasure: he fell";
        // A null from find means the ball has gone, so the comparison must come out equal to
        // ballGoes.
        EXPECT_EQ(world->find(c.ball) == nullptr, c.ballGoes);
    }
}

TEST_F(WizardTest, TheHookBouncesOffAWizardAndAngersHim)
{
    loadLevelReady();
    place("lightningBallBase", {1.0f, -1.0f});
    // The treasure matters here: without it the wizard would be angry on his first frame, and the
    // wait below would succeed before the hook had touched him.
    place("pink-gem", {1.0f, -1.6f}, "prefabs/DW/pink-gem");
    engine::GameObject* wizard = place("Dark_Wizard", {0, -0.3f});
    frames(1);
    launchStraightDown();
    ASSERT_TRUE(stepUntil([&] { return state(wizard) == "DW_Angry"; }, 3));
    EXPECT_TRUE(wagonController::isDragUp) << "sent back empty";
    EXPECT_TRUE(DWController::isFall) << "anger alone does not make him fall";
}

} // namespace
