#include "tests/physics/PhysicsTestSupport.h"

#include <gmock/gmock.h>

using engine::GameObject;
using engine::Rigidbody2D;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

using BodyType = Rigidbody2D::BodyType;

// How an object of a pair is moved by game code: no body at all, or a body of a type.
struct Mover {
    const char* name;
    bool hasBody;
    BodyType type;
};

void PrintTo(const Mover& m, std::ostream* out) { *out << m.name; }

class ScriptMovedPairTest : public PhysicsTest, public testing::WithParamInterface<std::pair<Mover, Mover>> {};

TEST_P(ScriptMovedPairTest, BothGetTheEventOncePerTouch)
{
    GameObject* a = box("a", {0, 0});
    GameObject* b = box("b", {3, 0});
    const auto [moverA, moverB] = GetParam();
    // Gravity off, so that dynamic bodies too are placed only by the script.
    if (moverA.hasBody) body(a, moverA.type, 0.0f);
    if (moverB.hasBody) body(b, moverB.type, 0.0f);
    frames(2);
    EXPECT_THAT(ContactLog::take(), IsEmpty());

    // Both move in the same frame, into each other.
    moveTo(a, {0.6f, 0});
    moveTo(b, {1.4f, 0});
    frames(1);
    EXPECT_THAT(ContactLog::take(), UnorderedElementsAre("a collision b", "b collision a"));

    // Still touching, even while moving along each other: nothing new.
    for (int i = 0; i < 5; ++i) {
        moveTo(a, {0.6f, 0.05f * static_cast<float>(i)});
        frames(1);
    }
    EXPECT_THAT(ContactLog::take(), IsEmpty());

    // Apart, then together again: a new touch.
    moveTo(b, {4, 0});
    frames(1);
    moveTo(b, {1.4f, 0});
    frames(1);
    EXPECT_THAT(ContactLog::take(), UnorderedElementsAre("a collision b", "b collision a"));

    // Apart by less than the broad-phase's margin, so that the pair stays a candidate: a new touch all the same.
    moveTo(b, {1.65f, 0});
    frames(1);
    EXPECT_THAT(ContactLog::take(), IsEmpty());
    moveTo(b, {1.4f, 0});
    frames(1);
    EXPECT_THAT(ContactLog::take(), UnorderedElementsAre("a collision b", "b collision a"));
}

const Mover none{"none", false, BodyType::Static};
const Mover staticBody{"static", true, BodyType::Static};
const Mover kinematic{"kinematic", true, BodyType::Kinematic};
const Mover dynamic{"dynamic", true, BodyType::Dynamic};

INSTANTIATE_TEST_SUITE_P(Movers, ScriptMovedPairTest,
                         testing::Values(std::pair(none, none), std::pair(none, kinematic), std::pair(kinematic, kinematic),
                                         std::pair(staticBody, kinematic), std::pair(none, dynamic),
                                         std::pair(kinematic, dynamic), std::pair(dynamic, dynamic)),
                         [](const auto& info) {
                             return std::string(info.param.first.name) + "_" + info.param.second.name;
                         });

TEST_F(PhysicsTest, ATriggerOnEitherSideMakesATriggerContact)
{
    GameObject* hook = box("hook", {0, 0});
    GameObject* bag = box("bag", {3, 0});
    bag->getComponent<engine::BoxCollider2D>()->setTrigger(true);
    frames(1);
    moveTo(hook, {2.5f, 0});
    frames(1);
    EXPECT_THAT(ContactLog::take(), UnorderedElementsAre("hook trigger bag", "bag trigger hook"));
}

TEST_F(PhysicsTest, TheCollisionTellsTheOtherSideAndWhereTheyMeet)
{
    GameObject* hook = box("hook", {0, 0});
    GameObject* gold = box("gold", {3, 0});
    body(gold, BodyType::Kinematic);
    engine::Collider2D* hookCollider = hook->getComponent<engine::Collider2D>();
    std::vector<std::string> seen;
    struct Inspect : engine::Component {
        std::function<void(const engine::Collision2D&)> check;
        void OnCollisionEnter2D(const engine::Collision2D& c) override { check(c); }
    };
    auto* inspect = hook->addComponent<Inspect>();
    inspect->check = [&](const engine::Collision2D& c) {
        EXPECT_EQ(&c.gameObject, gold);
        EXPECT_EQ(&c.collider, gold->getComponent<engine::Collider2D>());
        EXPECT_EQ(&c.ownCollider, hookCollider);
        EXPECT_EQ(c.rigidbody, gold->getComponent<Rigidbody2D>());
        seen.push_back("checked");
    };
    frames(1);
    // The boxes overlap on x from 2.5 to 2.6, over the whole height of both.
    moveTo(hook, {2.1f, 0});
    frames(1);
    EXPECT_THAT(seen, ElementsAre("checked"));
    const glm::vec2 p = hook->getComponent<ContactLog>()->lastPoint;
    EXPECT_GE(p.x, 2.49f);
    EXPECT_LE(p.x, 2.61f);
    EXPECT_NEAR(p.y, 0.0f, 0.51f);
}

// The hook collides while it runs out, turns pass-through at the catch and solid again at the cart.
TEST_F(PhysicsTest, SwitchingToTriggerAndBackWhileTouchingReportsNothingNew)
{
    GameObject* hook = box("hook", {0, 0});
    GameObject* gold = box("gold", {3, 0});
    auto* hookCollider = hook->getComponent<engine::BoxCollider2D>();
    auto* goldCollider = gold->getComponent<engine::BoxCollider2D>();
    hook->getComponent<ContactLog>()->onContact = [&](GameObject&) {
        hookCollider->setTrigger(true);
        goldCollider->setTrigger(true);
    };
    frames(1);
    moveTo(hook, {2.5f, 0});
    frames(1);
    EXPECT_THAT(ContactLog::take(), UnorderedElementsAre("hook collision gold", "gold collision hook"));

    frames(3);
    hookCollider->setTrigger(false);
    goldCollider->setTrigger(false);
    frames(3);
    hookCollider->setTrigger(true);
    frames(1);
    EXPECT_THAT(ContactLog::take(), IsEmpty());

    // Once apart, the next touch is reported with the kind it has then: the hook is a trigger now.
    moveTo(hook, {0, 0});
    frames(1);
    moveTo(hook, {2.5f, 0});
    frames(1);
    EXPECT_THAT(ContactLog::take(), UnorderedElementsAre("hook trigger gold", "gold trigger hook"));

    hook->getComponent<ContactLog>()->onContact = nullptr;
    hookCollider->setTrigger(false);
    goldCollider->setTrigger(false);
    moveTo(hook, {0, 0});
    frames(1);
    moveTo(hook, {2.5f, 0});
    frames(1);
    EXPECT_THAT(ContactLog::take(), UnorderedElementsAre("hook collision gold", "gold collision hook"));
}

TEST_F(PhysicsTest, AnObjectDestroyedByAnEarlierHandlerHearsNothingMore)
{
    GameObject* hook = box("hook", {0, 0});
    box("gold", {2.3f, 0.3f}, {0.4f, 0.4f});
    box("stone", {2.3f, -0.3f}, {0.4f, 0.4f});
    // Like the hook's grab: whatever it touches is destroyed at once.
    hook->getComponent<ContactLog>()->onContact = [&](GameObject& other) { world->destroy(&other); };
    frames(1);
    moveTo(hook, {2.5f, 0});
    frames(1);
    // The hook hears of both; neither nugget nor stone is told of the hook after being destroyed.
    EXPECT_THAT(ContactLog::take(), ElementsAre("hook collision gold", "hook collision stone"));
    EXPECT_EQ(world->find("gold"), nullptr);
}

TEST_F(PhysicsTest, NothingIsReportedForObjectsDestroyedEarlierInTheFrame)
{
    GameObject* hook = box("hook", {0, 0});
    GameObject* gold = box("gold", {3, 0});
    frames(1);
    moveTo(hook, {2.5f, 0});
    // Destroyed before this frame's physics (say by a button drawn after the previous frame's
    // updates): it is still in the world during the physics, but must not be met.
    world->destroy(gold);
    frames(1);
    EXPECT_THAT(ContactLog::take(), IsEmpty());
    EXPECT_EQ(physics().overlapPoint({3.3f, 0}), nullptr);
}

TEST_F(PhysicsTest, DisabledCollidersAndInactiveObjectsMeetNothingUntilBack)
{
    box("hook", {0, 0});
    GameObject* gold = box("gold", {3, 0});
    GameObject* stone = box("stone", {-3, 0});
    gold->getComponent<engine::Collider2D>()->setEnabled(false);
    stone->setActive(false);
    frames(1);
    moveTo(gold, {0.6f, 0});
    moveTo(stone, {-0.6f, 0});
    frames(2);
    EXPECT_THAT(ContactLog::take(), IsEmpty());

    // Coming back while overlapping is a new touch.
    gold->getComponent<engine::Collider2D>()->setEnabled(true);
    stone->setActive(true);
    frames(1);
    EXPECT_THAT(ContactLog::take(), UnorderedElementsAre("hook collision gold", "gold collision hook",
                                                         "hook collision stone", "stone collision hook"));
}

TEST_F(PhysicsTest, EventsComeBeforeUpdateInTheSameFrame)
{
    GameObject* hook = box("hook", {0, 0});
    box("gold", {3, 0});
    struct Updates : engine::Component {
        void Update() override { ContactLog::lines().push_back("update"); }
    };
    hook->addComponent<Updates>();
    frames(1);
    ContactLog::take();
    moveTo(hook, {2.5f, 0});
    frames(1);
    EXPECT_THAT(ContactLog::take(), ElementsAre("hook collision gold", "gold collision hook", "update"));
}

TEST_F(PhysicsTest, ParentAndChildNeverMeetButAChildMeetsOthersWhereItsParentTakesIt)
{
    GameObject* hook = box("hook", {0, 0});
    // The catch hangs under the hook, overlapping it.
    GameObject* caught = box("caught", {0, -0.5f});
    caught->transform().setParent(&hook->transform());
    box("bat", {3, -0.5f});
    frames(2);
    EXPECT_THAT(ContactLog::take(), IsEmpty());

    moveTo(hook, {2.5f, 3});
    frames(1);
    EXPECT_THAT(ContactLog::take(), IsEmpty());
    moveTo(hook, {3, 0});
    frames(1);
    EXPECT_THAT(ContactLog::take(), UnorderedElementsAre("hook collision bat", "bat collision hook",
                                                         "caught collision bat", "bat collision caught"));
}

TEST_F(PhysicsTest, AGrowingTriggerReachesWhatItDidNotTouchBefore)
{
    // An explosion part starts small and grows: its shape follows the scale.
    GameObject* blast = circle("blast", {0, 0}, 0.5f);
    blast->getComponent<engine::Collider2D>()->setTrigger(true);
    blast->transform().setLocalScale(glm::vec3(0.0f));
    box("barrel", {2, 0});
    frames(2);
    blast->transform().setLocalScale(glm::vec3(1.0f));
    frames(1);
    EXPECT_THAT(ContactLog::take(), IsEmpty());
    blast->transform().setLocalScale(glm::vec3(4.0f));
    frames(1);
    EXPECT_THAT(ContactLog::take(), UnorderedElementsAre("blast trigger barrel", "barrel trigger blast"));
    // Growing further while touching rebuilds the shape but is the same touch.
    blast->transform().setLocalScale(glm::vec3(5.0f));
    frames(1);
    EXPECT_THAT(ContactLog::take(), IsEmpty());
}

TEST_F(PhysicsTest, AStandingClockMovesNothingAndReportsNothing)
{
    GameObject* hook = box("hook", {0, 0});
    box("gold", {3, 0});
    frames(1);
    moveTo(hook, {2.5f, 0});
    frames(3, 0.0);
    EXPECT_THAT(ContactLog::take(), IsEmpty());
    frames(1);
    EXPECT_THAT(ContactLog::take(), UnorderedElementsAre("hook collision gold", "gold collision hook"));
}

} // namespace

namespace {

// The same rule where Box2D owns the contact: a dynamic body's fixtures are rebuilt on each switch.
TEST_F(PhysicsTest, SwitchingADynamicBodysTriggerWhileTouchingReportsNothingNew)
{
    GameObject* devil = box("devil", {0, 0});
    body(devil, BodyType::Dynamic, 0.0f);
    GameObject* magnet = box("magnet", {3, 0});
    auto* devilCollider = devil->getComponent<engine::BoxCollider2D>();
    devilCollider->setTrigger(true);
    frames(1);
    moveTo(magnet, {0.5f, 0});
    frames(1);
    EXPECT_THAT(ContactLog::take(), UnorderedElementsAre("devil trigger magnet", "magnet trigger devil"));

    devilCollider->setTrigger(false);
    frames(1);
    devilCollider->setTrigger(true);
    devil->transform().setLocalScale({1.2f, 1.2f, 1});
    frames(2);
    EXPECT_THAT(ContactLog::take(), IsEmpty());
}

} // namespace
