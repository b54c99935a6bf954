/*
 * Checks how bodies, colliders and springs behave once Box2D moves them and their poses are
 * written back to the transforms. A test places boxes, gives some of them a body, runs frames and
 * compares positions; sixty frames make one second, so a speed of 1 carries a body one unit.
 * Contacts are gathered in a log that a test takes and compares as text, one entry for each side.
 * Several tests also move objects by game code, which the simulation has to follow.
 */
#include "tests/physics/PhysicsTestSupport.h"

#include "engine/physics/SpringJoint2D.h"

#include <gmock/gmock.h>

using engine::GameObject;
using engine::Rigidbody2D;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using BodyType = Rigidbody2D::BodyType;

TEST_F(PhysicsTest, ADynamicBodyFallsOntoAStaticFloorAndWritesBackItsPose)
{
    box("floor", {0, 0}, {10, 1});
    GameObject* crate = box("crate", {0, 3});
    body(crate, BodyType::Dynamic);
    frames(10);
    EXPECT_LT(crate->transform().position().y, 3.0f);
    EXPECT_LT(crate->getComponent<Rigidbody2D>()->velocity().y, 0.0f);
    // The crate is still in the air here, so a contact at this point would be a false one.
    EXPECT_THAT(ContactLog::take(), IsEmpty());

    frames(110);
    // Resting on the floor's top (0.5) with its half height (0.5), within Box2D's skin.
    EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.02f);
    EXPECT_NEAR(crate->getComponent<Rigidbody2D>()->velocity().y, 0.0f, 0.05f);
    // Two seconds of falling and resting give a single entry for each side: lying on the floor
    // does not report the contact again.
    EXPECT_THAT(ContactLog::take(), ElementsAre("floor collision crate", "crate collision floor"));
}

TEST_F(PhysicsTest, GravityScaleZeroFloatsAndVelocityCarries)
{
    GameObject* wizard = box("wizard", {0, 2});
    Rigidbody2D* rb = body(wizard, BodyType::Dynamic, 0.0f);
    frames(60);
    EXPECT_FLOAT_EQ(wizard->transform().position().y, 2.0f);

    rb->setVelocity({1, 0});
    frames(60);
    EXPECT_NEAR(wizard->transform().position().x, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(wizard->transform().position().y, 2.0f);

    // Given gravity again, it falls.
    rb->setGravityScale(0.5f);
    frames(60);
    // This is half of acceleration times time squared: the time is 1 second and the acceleration
    // is gravity times the scale of 0.5. The tolerance takes up the error of falling in steps.
    EXPECT_NEAR(wizard->transform().position().y, 2.0f + 0.5f * 0.5f * physics().gravity().y, 0.1f);
}

TEST_F(PhysicsTest, KinematicBodiesMoveByVelocityAndFallOnceDynamic)
{
    // The cutscene's scenery drifts by its body's velocity; the wizard floats until he falls.
    GameObject* layer = box("layer", {0, 0});
    body(layer, BodyType::Kinematic)->setVelocity({0.7f, 0});
    GameObject* wizard = box("wizard", {0, 5});
    Rigidbody2D* rb = body(wizard, BodyType::Kinematic);
    frames(60);
    EXPECT_NEAR(layer->transform().position().x, 0.7f, 1e-3f);
    // A kinematic body is not pulled by gravity, so without a velocity its height stays exactly
    // the same.
    EXPECT_FLOAT_EQ(wizard->transform().position().y, 5.0f);

    rb->setKinematic(false);
    frames(30);
    EXPECT_LT(wizard->transform().position().y, 4.0f);
}

TEST_F(PhysicsTest, AWorldStandingStillWakesForWhatStartsToMoveAndFindsTheMovedScenery)
{
    // Nothing here moves by itself at first, so Box2D's solver stands by while game code places things.
    GameObject* floor = box("floor", {0, 0}, {10, 1});
    GameObject* crate = box("crate", {0, 2});
    Rigidbody2D* rb = body(crate, BodyType::Kinematic);
    frames(5);
    // The floor has no body of its own and is moved by its transform alone; the landing further
    // down shows whether the simulation noticed.
    moveTo(floor, {0, -3});
    frames(5);
    EXPECT_FLOAT_EQ(crate->transform().position().y, 2.0f);

    rb->setVelocity({0, -0.5f});
    frames(60);
    EXPECT_NEAR(crate->transform().position().y, 1.5f, 1e-3f);

    // Stopped, then falling: it lands on the floor where game code put it, not where it was made.
    rb->setVelocity({0, 0});
    const float stopped = crate->transform().position().y;
    frames(5);
    EXPECT_FLOAT_EQ(crate->transform().position().y, stopped);
    rb->setKinematic(false);
    frames(120);
    // The floor's centre is at -3, so its top is at -2.5 and the crate, half a unit high from its
    // centre, rests at -2. On the floor's old place it would have stopped at 1.
    EXPECT_NEAR(crate->transform().position().y, -2.0f, 0.02f);
    EXPECT_THAT(ContactLog::take(), ElementsAre("floor collision crate", "crate collision floor"));
}

TEST_F(PhysicsTest, ABodyThatDoesNotTurnTakesItsMassWhereverItsShapesLie)
{
    // One that doesn't turn keeps no inertia: its off-centre shape is no reason to refuse the mass.
    for (const glm::vec2 offset : {glm::vec2(0.0f, 0.0f), glm::vec2(0.7f, -0.3f)}) {
        GameObject* wizard = box("wizard", {0, 5}, {0.5f, 0.8f});
        // The offset is set before the body is added, so the second round starts with a shape that
        // is off centre.
        wizard->getComponent<engine::Collider2D>()->setOffset(offset);
        Rigidbody2D* rb = body(wizard, BodyType::Dynamic);
        rb->setFreezeRotation(true);
        rb->setMass(2.5f);
        frames(1);
        // Asked for after a frame has run, by when the body has to exist in Box2D.
        const b2Body* made = physics().bodyOf(*rb);
        ASSERT_NE(made, nullptr);
        EXPECT_FLOAT_EQ(made->GetMass(), 2.5f) << offset.x;
        EXPECT_FALSE(logged("beyond what Box2D can take")) << offset.x;
    }
}

TEST_F(PhysicsTest, RotationIsWrittenBackUnlessFrozen)
{
    GameObject* spinner = box("spinner", {0, 0});
    body(spinner, BodyType::Dynamic, 0.0f)->setAngularVelocity(90.0f);
    GameObject* cart = box("cart", {5, 0});
    Rigidbody2D* frozen = body(cart, BodyType::Dynamic, 0.0f);
    frozen->setFreezeRotation(true);
    // The frozen cart gets the same spin as the other box, so only the freeze can explain the
    // difference. At 90 degrees a second, the free one has turned by 90 after sixty frames.
    frozen->setAngularVelocity(90.0f);
    frames(60);
    EXPECT_NEAR(spinner->transform().eulerAngles().z, 90.0f, 0.5f);
    EXPECT_NEAR(cart->transform().eulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(PhysicsTest, GameCodeMayPlaceADynamicBody)
{
    GameObject* crate = box("crate", {0, 0});
    body(crate, BodyType::Dynamic, 0.0f)->setVelocity({1, 0});
    frames(30);
    moveTo(crate, {-4, 1});
    frames(30);
    // Half a second at speed 1 from the new place: -4 + 0.5 = -3.5. The move must keep the
    // velocity and must not be overwritten by the old simulated pose.
    EXPECT_NEAR(crate->transform().position().x, -3.5f, 1e-3f);
    EXPECT_NEAR(crate->transform().position().y, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, ADynamicChildMovesInTheWorldAndKeepsItsParent)
{
    GameObject* holder = world->createObject("holder");
    holder->transform().setPosition({2, 0, 0});
    GameObject* crate = box("crate", {2, 3});
    // The crate is placed in the world first and parented afterwards, and keeps its world
    // position.
    crate->transform().setParent(&holder->transform());
    body(crate, BodyType::Dynamic);
    frames(30);
    EXPECT_EQ(crate->transform().parent(), &holder->transform());
    // If the simulated world position were written back as a local one, the parent's 2 would be
    // added again and x would be 4.
    EXPECT_FLOAT_EQ(crate->transform().position().x, 2.0f);
    EXPECT_LT(crate->transform().position().y, 2.0f);
}

// Leaves z out, since the simulation is flat.
float distanceToOrigin(const GameObject* o) { return glm::length(glm::vec2(o->transform().position())); }

TEST_F(PhysicsTest, TheSpringPullsABodyBackTowardItsAnchor)
{
    GameObject* shelf = box("shelf", {3, 0});
    body(shelf, BodyType::Dynamic, 0.0f);
    auto* spring = shelf->addComponent<engine::SpringJoint2D>();
    spring->setConnectedAnchor({0, 0});
    spring->setDistance(0.5f);
    spring->setFrequency(2.0f);
    spring->setDampingRatio(0.5f);
    // A quarter of a second is half a swing at 2 swings a second, enough to bring the box well in
    // from 3.
    frames(15);
    EXPECT_LT(distanceToOrigin(shelf), 2.0f);
    frames(300);
    EXPECT_NEAR(distanceToOrigin(shelf), 0.5f, 0.05f);

    // Without the joint it stays where it is.
    world->destroy(spring);
    // The frame lets the removal reach the simulation before the box is pushed.
    frames(1);
    const glm::vec2 outward = glm::normalize(glm::vec2(shelf->transform().position()));
    shelf->getComponent<Rigidbody2D>()->setVelocity(outward);
    frames(60);
    // Pushed outward at speed 1 for one second from about 0.5, a free box gets to about 1.5; one
    // still held by the spring would be pulled back.
    EXPECT_GT(distanceToOrigin(shelf), 1.3f);
}

TEST_F(PhysicsTest, ASpringToAnotherBodyFromAPrefabBouncesUntilItsBodyIsRemoved)
{
    GameObject* holder = world->instantiate("test/physics-shelf", {0, 0, 0});
    ASSERT_NE(holder, nullptr);
    GameObject* shelf = &holder->transform().find("shelf")->gameObject();
    auto* spring = shelf->getComponent<engine::SpringJoint2D>();
    ASSERT_NE(spring->connectedBody(), nullptr);
    EXPECT_EQ(spring->connectedBody()->gameObject().name(), "peg");

    // It starts 2 above the peg with a rest length of 1, so it drops past its rest and springs back.
    float lowest = 10.0f;
    // Follows the lowest point over 108 frames. Ending at least 0.2 above it proves that the shelf
    // came back up and did not just drop and stay down.
    for (int i = 0; i < 108; ++i) {
        frames(1);
        lowest = std::min(lowest, shelf->transform().position().y);
    }
    EXPECT_LT(lowest, 4.9f);
    EXPECT_GT(shelf->transform().position().y, lowest + 0.2f);
    // The legacy shelf settles by losing its spring and its body: it stays put as a static collider.
    world->destroy(spring);
    // The spring is removed first, then the body it hangs on.
    world->destroy(shelf->getComponent<Rigidbody2D>());
    frames(1);
    const glm::vec3 settled = shelf->transform().position();
    frames(60);
    EXPECT_EQ(shelf->transform().position(), settled);
    // The collider must still be found at this place, though the body it belonged to is gone.
    EXPECT_EQ(physics().overlapPoint(glm::vec2(settled)), shelf->getComponent<engine::Collider2D>());
}

TEST_F(PhysicsTest, ABadBodyTypeInDataIsReportedWithItsFile)
{
    GameObject* broken = world->instantiate("test/physics-broken", {0, 0, 0});
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(logged("physics-broken.prefab.json: object / 'broken': field Rigidbody2D.bodyType: expected \"static\", \"kinematic\" or \"dynamic\""));
    // The rest of the body still loads.
    EXPECT_FLOAT_EQ(broken->getComponent<Rigidbody2D>()->gravityScale(), 0.25f);
    // The unreadable type falls back to dynamic, and the gravity scale from the same data is still
    // taken over: one bad field does not cost the others.
    EXPECT_EQ(broken->getComponent<Rigidbody2D>()->bodyType(), BodyType::Dynamic);
}

} // namespace

namespace {

// The boxes exist before physics is installed, so installing has to take in what is already there:
// the falling crate as well as the colliders without a body.
TEST_F(PhysicsTest, PhysicsInstalledAfterTheObjectsTakesThemIn)
{
    GameObject* crate = box("crate", {0, 3});
    body(crate, BodyType::Dynamic);
    GameObject* hook = box("hook", {5, 0});
    box("gold", {7, 0});
    engine::Physics2D::install(*world);
    frames(10);
    EXPECT_LT(crate->transform().position().y, 3.0f);
    // At 5 and 7 the two boxes are apart; at 6.5 they overlap by half a unit. Neither was given a
    // body, yet the touch must be reported to both sides, in either order.
    moveTo(hook, {6.5f, 0});
    frames(1);
    EXPECT_THAT(ContactLog::take(), testing::UnorderedElementsAre("hook collision gold", "gold collision hook"));
}

} // namespace
