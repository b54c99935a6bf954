// The decorations: clouds, sparkles, spinning items.

#include "tests/support/WorldFixture.h"

#include "inhabitants/CloudFly.h"
#include "inhabitants/Star.h"
#include "inhabitants/Star2.h"

namespace {

class SceneryTest : public WorldFixture {};

TEST_F(SceneryTest, ACloudLeavingTheLeftEdgeComesBackOnTheRightWithANewSpeed)
{
    engine::GameObject* sky = world->createObject("sky");
    engine::GameObject* cloud = world->instantiate("prefabs/clound4", {-1.685f, 2.1f, 0}, glm::quat(1, 0, 0, 0), &sky->transform());
    cloud->setName("clound4");
    world->awaken(*cloud);
    frames(1);
    EXPECT_FLOAT_EQ(cloud->getComponent<CloudFly>()->speed, 0.01f) << "the slow one";
    engine::Ref<engine::GameObject> old = cloud;
    // The replacement is found by the name "CloudFly". The first cloud is called "clound4", so the
    // lookup cannot return it by mistake.
    const auto reborn = [&] { return world->find("CloudFly"); };
    for (int i = 0; i < 60 * 2 && !reborn(); ++i) frames(1);
    ASSERT_NE(reborn(), nullptr);
    // One more frame lets the old cloud be freed before its Ref is expected to be empty.
    frames(1);
    EXPECT_FALSE(old);
    engine::GameObject* copy = reborn();
    EXPECT_NEAR(copy->transform().position().x, 5.29f, 0.01f);
    EXPECT_FLOAT_EQ(copy->transform().position().y, 2.1f);
    EXPECT_EQ(copy->transform().parent(), &sky->transform());
    // The new speed may differ from run to run, so only its range is checked.
    const float speed = copy->getComponent<CloudFly>()->speed;
    EXPECT_GE(speed, 0.01f);
    EXPECT_LE(speed, 0.2f);
}

TEST_F(SceneryTest, ASparklePopsUpShrinksAwayAndIsGone)
{
    engine::GameObject* star = world->instantiate("prefabs/star1", glm::vec3(0.0f));
    engine::Ref<engine::GameObject> alive = star;
    // The checks come after 13, 73 and 83 frames: full size at about 0.22 s, still there at 1.22
    // s, gone by 1.38 s.
    frames(13);
    EXPECT_FALSE(star->getComponent<Star>()->zoom) << "full size within a fifth of a second";
    EXPECT_GE(star->transform().localScale().x, 1.0f);
    frames(60);
    EXPECT_TRUE(alive);
    frames(10);
    EXPECT_FALSE(alive);
}

TEST_F(SceneryTest, ARepeatingSparkleKeepsPulsingAndSpinning)
{
    engine::GameObject* o = world->createObject("sparkle");
    o->transform().setLocalScale({0, 0, 1});
    auto* star = o->addComponent<Star2>();
    world->awaken(*o);
    engine::Ref<engine::GameObject> alive = o;
    int turns = 0;
    bool wasZoom = true;
    for (int i = 0; i < 60 * 20; ++i) {
        frames(1);
        // Each flip between growing and shrinking counts as one turn, so eight turns are about
        // four full pulses in the twenty seconds.
        if (star->zoom != wasZoom) ++turns;
        wasZoom = star->zoom;
        EXPECT_LE(o->transform().localScale().x, 1.1f);
    }
    EXPECT_TRUE(alive);
    EXPECT_GE(turns, 8) << "it went on pulsing";
    // The angle grows by 200 a second and is not wrapped: twenty seconds give 4000. The tolerance
    // absorbs the rounding of 1200 small additions.
    EXPECT_NEAR(star->t, 200.0f * 20, 1.0f);
}

} // namespace
