/*
 * Pins how transforms turn local poses into world ones and back, along with the angle and lerp
 * helpers used with them. The first tests compare positions with a small tolerance after
 * parenting, turning and moving. The last two guard what is kept between moves: a world stamp may
 * move only when a pose really changes, and kept world forms must match fresh ones bit for bit.
 */
#include "tests/support/WorldFixture.h"

#include <glm/gtc/epsilon.hpp>

#include <cstring>
#include <functional>
#include <vector>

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
    // The local offset (1, 0) turned by 90 degrees is (0, 1), added to the parent's (1, 1).
    expectNear(child->transform().position(), {1, 2, 0});
    parent->transform().setLocalScale({2, 2, 1});
    // The offset doubles to (2, 0), turns to (0, 2) and lands at (1, 3).
    expectNear(child->transform().position(), {1, 3, 0});

    // Letting go of the parent must not move the object in the world.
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
    // A turn of 90 degrees about -z has z = -sin(45), the half angle, in its quaternion.
    EXPECT_NEAR(hook->transform().rotation().z, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(hook->transform().eulerAngles().z, 270.0f, 1e-3f);
}

TEST_F(TransformTest, TranslateMovesAlongTheObjectsOwnAxes)
{
    engine::GameObject* o = world->createObject("o");
    o->transform().setEulerAngles({0, 0, 90});
    // Own down, (0, -1), points to +x after the quarter turn; in world space the same vector stays
    // down.
    o->transform().translate({0, -1, 0});
    expectNear(o->transform().position(), {1, 0, 0});
    o->transform().translate({0, -1, 0}, engine::Space::World);
    expectNear(o->transform().position(), {1, -1, 0});
}

TEST_F(TransformTest, EulerAnglesRoundTrip)
{
    // A mirrored sprite (180 about y) keeps its z turn.
    for (glm::vec3 e : {glm::vec3(0, 180, 0), glm::vec3(0, 0, 45), glm::vec3(0, 180, 30), glm::vec3(10, 20, 30)}) {
        // One turn can be written as several triples of angles, so comparing angles, not
        // quaternions, pins which triple comes back.
        expectNear(engine::eulerFromQuat(engine::quatFromEuler(e)), e);
    }
}

TEST_F(TransformTest, LerpClampsItsFactor)
{
    // A quarter of 2 is 0.5; factors 3 and -1 act as 1 and 0, giving the end and the start.
    expectNear(engine::lerp(glm::vec3(0), glm::vec3(2, 0, 0), 0.25f), {0.5f, 0, 0});
    expectNear(engine::lerp(glm::vec3(0), glm::vec3(2, 0, 0), 3.0f), {2, 0, 0});
    EXPECT_FLOAT_EQ(engine::lerp(1.0f, 3.0f, -1.0f), 1.0f);
}

// Followers (the physics above all) skip objects whose world stamp stands still: writing the pose
// an object already has must keep it, any other pose must move it, a child's with its parent's.
TEST_F(TransformTest, OnlyAChangedPoseMovesTheWorldStamp)
{
    engine::GameObject* parent = world->createObject("p");
    engine::GameObject* child = world->createObject("c");
    child->transform().setParent(&parent->transform());
    parent->transform().setPosition({1, 2, 0});
    parent->transform().setLocalEulerAngles({0, 0, 30});
    engine::Transform& p = parent->transform();
    engine::Transform& c = child->transform();

    // One write to the pair, and whether it must move both stamps.
    struct Case {
        const char* what;
        std::function<void()> write;
        bool moves;
    };
    // The order matters, as the cases share the two transforms: 'same euler angles' needs the 30
    // degrees set above, before 31 is written, and the last case repeats the (1, 3) of 'new
    // position' so that only the sign of z differs.
    const Case cases[] = {
        {"same local position", [&] { p.setLocalPosition(p.localPosition()); }, false},
        {"same local rotation", [&] { c.setLocalRotation(glm::quat(1, 0, 0, 0)); }, false},
        {"same local scale", [&] { p.setLocalScale(p.localScale()); }, false},
        {"same euler angles", [&] { p.setLocalEulerAngles({0, 0, 30}); }, false},
        {"no growth", [&] { p.growScale(0.0f); }, false},
        {"new position", [&] { p.setPosition({1, 3, 0}); }, true},
        {"new rotation", [&] { p.setEulerAngles({0, 0, 31}); }, true},
        {"growth", [&] { p.growScale(0.5f); }, true},
        // Equal as numbers, not as bits: a sign of zero can turn an angle from pi to -pi.
        {"zero of the other sign", [&] { p.setLocalPosition({1, 3, -0.0f}); }, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Taken afresh for each case, so an earlier move isn't counted again.
        const std::uint64_t own = p.worldStamp();
        const std::uint64_t childs = c.worldStamp();
        k.write();
        EXPECT_EQ(p.worldStamp() != own, k.moves);
        EXPECT_EQ(c.worldStamp() != childs, k.moves);
    }
}

// The world forms a transform keeps between moves must be what working them out afresh gives,
// to the bit: the same writes go to a chain read after each write and to one read only at the end.
TEST_F(TransformTest, KeptWorldFormsEqualFreshOnes)
{
    auto chain = [&](const char* name) {
        std::vector<engine::Transform*> t;
        for (int i = 0; i < 3; ++i) {
            t.push_back(&world->createObject(name)->transform());
            if (i > 0) t[i]->setParent(t[i - 1], false);
        }
        return t;
    };
    const std::vector<engine::Transform*> read = chain("read");
    const std::vector<engine::Transform*> fresh = chain("fresh");
    // The lambdas take the vector by value, but the copied pointers still reach the same
    // transforms.
    const std::function<void(std::vector<engine::Transform*>)> writes[] = {
        [](auto t) { t[1]->setLocalPosition({0.5f, 0.25f, 0}); },
        [](auto t) { t[0]->setLocalEulerAngles({0, 0, 30}); },
        [](auto t) { t[0]->setPosition({1, 2, 0}); },
        [](auto t) { t[2]->rotateAround({0, 0, 0}, {0, 0, -1}, 12); },
        [](auto t) { t[1]->translate({0.1f, 0, 0}); },
        [](auto t) { t[0]->setLocalScale({2, 1, 1}); },
        [](auto t) { t[1]->setEulerAngles({0, 180, 0}); },
        [](auto t) { t[0]->translate({0, -0.3f, 0}, engine::Space::World); },
    };
    for (const auto& write : writes) {
        write(read);
        write(fresh);
        // These reads make the first chain form its world values now, so the next write has to
        // outdate them; the second chain isn't read here. The results themselves aren't needed.
        for (engine::Transform* t : read) {
            t->rotation();
            t->inverseTransformPoint({1, 1, 0});
        }
    }
    for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 p[] = {read[i]->position(), fresh[i]->position()};
        const glm::quat q[] = {read[i]->rotation(), fresh[i]->rotation()};
        const glm::vec3 back[] = {read[i]->inverseTransformPoint({1, 1, 0}), fresh[i]->inverseTransformPoint({1, 1, 0})};
        // Comparing bytes also tells 0 from -0, which == on floats takes as equal.
        EXPECT_EQ(std::memcmp(&p[0], &p[1], sizeof p[0]), 0);
        EXPECT_EQ(std::memcmp(&q[0], &q[1], sizeof q[0]), 0);
        EXPECT_EQ(std::memcmp(&back[0], &back[1], sizeof back[0]), 0);
    }
}

} // namespace
