#include "tests/physics/PhysicsTestSupport.h"

#include "engine/physics/PolygonCollider2D.h"

#include <gmock/gmock.h>

using engine::GameObject;
using engine::Input;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class PointerTest : public PhysicsTest {
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        // Two buttons overlapping on x 0.25 to 0.5; "front" is nearer the camera.
        back = box("back", {0, 0});
        front = box("front", {0.75f, 0});
        front->transform().setPosition({0.75f, 0, -1});
        frames(1);
        // Being buttons, they meet each other: not what these tests look at.
        ContactLog::take();
    }

    void pointerAt(glm::vec2 at)
    {
        Input::moveTo(at);
        frames(1);
    }

    GameObject* back = nullptr;
    GameObject* front = nullptr;
};

TEST_F(PointerTest, EnterAndExitFollowTheTopmostObjectUnderThePointer)
{
    pointerAt({-0.3f, 0});
    pointerAt({-0.2f, 0});
    EXPECT_THAT(ContactLog::take(), ElementsAre("back enter"));
    pointerAt({0.4f, 0});
    EXPECT_THAT(ContactLog::take(), ElementsAre("back exit", "front enter"));
    pointerAt({5, 0});
    EXPECT_THAT(ContactLog::take(), ElementsAre("front exit"));
}

TEST_F(PointerTest, AClickIsAReleaseOverTheObjectThatWasPressed)
{
    Input::press({0, 0});
    frames(1);
    Input::release();
    frames(1);
    EXPECT_THAT(ContactLog::take(), ElementsAre("back enter", "back down", "back click"));

    // Pressed on one, released on another: no click for either.
    Input::press({0, 0});
    frames(1);
    Input::moveTo({1.0f, 0});
    frames(1);
    Input::release();
    frames(1);
    EXPECT_THAT(ContactLog::take(), ElementsAre("back down", "back exit", "front enter"));

    // A tap within one frame still clicks.
    Input::press({1.0f, 0});
    Input::release();
    frames(1);
    EXPECT_THAT(ContactLog::take(), ElementsAre("front down", "front click"));
}

TEST_F(PointerTest, GoneOrDisabledObjectsTakeNoPointerMessages)
{
    pointerAt({0, 0});
    ContactLog::take();
    back->getComponent<engine::Collider2D>()->setEnabled(false);
    Input::press({0, 0});
    frames(1);
    Input::release();
    frames(1);
    // No longer under the pointer once its collider is off; being off, it is not told it was left either.
    EXPECT_THAT(ContactLog::take(), ElementsAre("back exit"));

    pointerAt({1.0f, 0});
    ContactLog::take();
    world->destroy(front);
    pointerAt({1.0f, 0.1f});
    EXPECT_THAT(ContactLog::take(), IsEmpty());
}

TEST_F(PhysicsTest, OverlapPointSeesShapesAsTheirTransformsPlaceThem)
{
    // An L: the notch at the top right is outside it.
    GameObject* ell = world->createObject("ell");
    ell->addComponent<engine::PolygonCollider2D>()->setPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    world->awaken(*ell);
    engine::Collider2D* shape = ell->getComponent<engine::Collider2D>();
    EXPECT_EQ(physics().overlapPoint({0.5f, 1.5f}), shape);
    EXPECT_EQ(physics().overlapPoint({1.5f, 0.5f}), shape);
    EXPECT_EQ(physics().overlapPoint({1.5f, 1.5f}), nullptr);

    // Mirrored and moved by game code, without a step between.
    ell->transform().setLocalScale({-1, 1, 1});
    ell->transform().setPosition({10, 0, 0});
    EXPECT_EQ(physics().overlapPoint({9.5f, 1.5f}), shape);
    EXPECT_EQ(physics().overlapPoint({8.5f, 0.5f}), shape);
    EXPECT_EQ(physics().overlapPoint({8.5f, 1.5f}), nullptr);
    EXPECT_EQ(physics().overlapPoint({10.5f, 0.5f}), nullptr);

    // Rotated a quarter turn about its corner.
    ell->transform().setLocalScale({1, 1, 1});
    ell->transform().setPosition({0, 0, 0});
    ell->transform().setEulerAngles({0, 0, 90});
    EXPECT_EQ(physics().overlapPoint({-0.5f, 1.5f}), shape);
    EXPECT_EQ(physics().overlapPoint({-1.5f, 1.5f}), nullptr);
}

TEST_F(PhysicsTest, ShapesScaledToNothingOrWithTooFewPointsHaveNoShape)
{
    GameObject* flat = box("flat", {0, 0});
    flat->transform().setLocalScale({1, 0, 1});
    GameObject* line = world->createObject("line");
    line->addComponent<engine::PolygonCollider2D>()->setPoints({{0, 0}, {1, 1}});
    world->awaken(*line);
    EXPECT_TRUE(logged("PolygonCollider2D on 'line' needs at least 3 points, has 2"));
    frames(1);
    EXPECT_EQ(physics().overlapPoint({0, 0}), nullptr);
    flat->transform().setLocalScale({1, 1, 1});
    EXPECT_EQ(physics().overlapPoint({0, 0}), flat->getComponent<engine::Collider2D>());
}

} // namespace
