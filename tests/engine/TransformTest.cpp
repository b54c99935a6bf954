#include "tests/support/WorldFixture.h"

#include <glm/gtc/epsilon.hpp>

namespace {

class TransformTest : public WorldFixture {};

void expectNear(const glm::vec3& a, const glm::vec3& b)
{
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f))) << a.x << "," << a.y << "," << a.z << " vs " << b.x << ","
                                                          << b.y << "," << b.z;
}

TEST_F(TransformTest, ChildrenFollowTheirParent)
{
    engine::GameObject* parent = world->createObject("p");
    engine::GameObject* child = world->createObject("c");
    parent->transform().setPosition({1, 1, 0});
    child->transform().setPosition({2, 1, 0});
    child->transform().setParent(&parent->transform());
    expectNear(child->transform().localPosition(), {1, 0, 0});

    parent->transform().setEulerAngles({0, 0, 90});
    expectNear(child->transform().position(), {1, 2, 0});
    parent->transform().setLocalScale({2, 2, 1});
    expectNear(child->transform().position(), {1, 3, 0});

    child->transform().setParent(nullptr);
    expectNear(child->transform().position(), {1, 3, 0});
}

TEST_F(TransformTest, RotateAroundTurnsPositionAndRotation)
{
    engine::GameObject* hook = world->createObject("hook");
    hook->transform().setPosition({0, 1, 0});
    hook->transform().rotateAround({0, 2, 0}, {0, 0, -1}, 90);
    // A quarter turn clockwise about the point above takes it from below to the left.
    expectNear(hook->transform().position(), {-1, 2, 0});
    EXPECT_NEAR(hook->transform().rotation().z, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(hook->transform().eulerAngles().z, 270.0f, 1e-3f);
}

TEST_F(TransformTest, TranslateMovesAlongTheObjectsOwnAxes)
{
    engine::GameObject* o = world->createObject("o");
    o->transform().setEulerAngles({0, 0, 90});
    o->transform().translate({0, -1, 0});
    expectNear(o->transform().position(), {1, 0, 0});
    o->transform().translate({0, -1, 0}, engine::Space::World);
    expectNear(o->transform().position(), {1, -1, 0});
}

TEST_F(TransformTest, EulerAnglesRoundTrip)
{
    // A mirrored sprite (180 about y) keeps its z turn.
    for (glm::vec3 e : {glm::vec3(0, 180, 0), glm::vec3(0, 0, 45), glm::vec3(0, 180, 30), glm::vec3(10, 20, 30)}) {
        expectNear(engine::eulerFromQuat(engine::quatFromEuler(e)), e);
    }
}

TEST_F(TransformTest, LerpClampsItsFactor)
{
    expectNear(engine::lerp(glm::vec3(0), glm::vec3(2, 0, 0), 0.25f), {0.5f, 0, 0});
    expectNear(engine::lerp(glm::vec3(0), glm::vec3(2, 0, 0), 3.0f), {2, 0, 0});
    EXPECT_FLOAT_EQ(engine::lerp(1.0f, 3.0f, -1.0f), 1.0f);
}

} // namespace
