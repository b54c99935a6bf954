/*
 * Checks how many particles an emitter keeps alive over time and what it hands to the draw queue.
 * The emitter helper configures a ParticleSystem before it wakes, and frames with fixed steps then
 * bring the counts to exact values. Other tests instantiate effects from prefab files to cover
 * one-shot effects and bad or missing data. Counts come from the component itself, while sizes,
 * colours and layers are read from the sprites the fixture copied out of the last frame.
 */
#include "tests/render/RenderFixture.h"

#include "engine/render/ParticleSystem.h"

#include <gmock/gmock.h>

using engine::ParticleSystem;

namespace {

class ParticleSystemTest : public RenderFixture {
protected:
    // The parameter is a plain function pointer, so only lambdas without captures fit. The sprite
    // is set first, which lets a test replace it in its own setup.
    ParticleSystem* emitter(void (*setUp)(ParticleSystem&))
    {
        return make<ParticleSystem>("effect", glm::vec3(0.0f), [setUp](ParticleSystem& p) {
            p.sprite = "render-frame1";
            setUp(p);
        });
    }
};

TEST_F(ParticleSystemTest, RateAndLifetimeSetHowManyLive)
{
    ParticleSystem* p = emitter([](ParticleSystem& s) {
        s.rate = 8.0f;
        s.lifetime = 0.5f;
    });
    // One particle every 1/8 s, each gone after 1/2 s.
    frames(1, 0.125);
    EXPECT_EQ(p->particleCount(), 1);
    frames(2, 0.125);
    EXPECT_EQ(p->particleCount(), 3);
    // The count settles at rate times lifetime, 8 * 0.5 = 4: from then on one particle dies for
    // each one born. Before that, 0.375 s had given 3.
    frames(20, 0.125);
    EXPECT_EQ(p->particleCount(), 4);
    EXPECT_EQ(sprites.size(), 4u) << "one draw per living particle";
}

TEST_F(ParticleSystemTest, OneShotBurstEndsAndTakesItsObjectAlong)
{
    engine::GameObject* o = world->instantiate("render-sparkle", {1.0f, 2.0f, 10.0f});
    ASSERT_NE(o, nullptr);
    // The effect destroys its own object, so a plain pointer would dangle by the end. The Ref
    // turns false instead, and that is what the last check relies on.
    engine::Ref<ParticleSystem> p = o->getComponent<ParticleSystem>();
    frames(1, 0.25);
    EXPECT_EQ(p->particleCount(), 6) << "the burst comes at once";
    ASSERT_EQ(sprites.size(), 6u);
    EXPECT_EQ(sprites[0].layer, layer("effect"));
    EXPECT_EQ(sprites[0].order, 3);
    frames(1, 0.25);
    EXPECT_EQ(p->particleCount(), 6);
    EXPECT_TRUE(p->isPlaying());
    frames(1, 0.25); // 0.75 s of life
    EXPECT_FALSE(p) << "a finished one-shot effect goes with its object";
    EXPECT_EQ(world->find("sparkle(Clone)"), nullptr);
}

TEST_F(ParticleSystemTest, LoopingEmitterBurstsEveryCycleUpToItsLimit)
{
    ParticleSystem* p = emitter([](ParticleSystem& s) {
        s.rate = 0.0f;
        s.burst = 3;
        s.duration = 0.5f;
        // Long enough that no particle dies within the 2 s of the test, so the counts show births
        // alone. Bursts come at the start and then every 0.5 s: 3, then 6, and the third adds just
        // one because the limit is 7.
        s.lifetime = 10.0f;
        s.maxParticles = 7;
    });
    frames(1, 0.25);
    EXPECT_EQ(p->particleCount(), 3);
    frames(1, 0.25);
    EXPECT_EQ(p->particleCount(), 6);
    frames(2, 0.25);
    EXPECT_EQ(p->particleCount(), 7);
    p->Stop();
    frames(4, 0.25);
    EXPECT_EQ(p->particleCount(), 7) << "stopping lets the living ones live";
    // A stopped emitter still counts as playing while particles of it are alive.
    EXPECT_TRUE(p->isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesFollowTheObjectGrowAndFade)
{
    ParticleSystem* p = emitter([](ParticleSystem& s) {
        s.rate = 0.0f;
        s.burst = 1;
        s.looping = false;
        // Without speed the particle stays on the object, so its centre can be compared with the
        // object's position directly.
        s.speed = {0.0f, 0.0f};
        s.lifetime = 1.0f;
        s.startSize = 0.2f;
        s.endSize = 0.6f;
        s.startColor = {1.0f, 1.0f, 1.0f, 1.0f};
        s.endColor = {1.0f, 0.0f, 0.0f, 0.0f};
    });
    p->transform().setPosition({-1.0f, 0.5f, 0.0f});
    // Half of the 1 s lifetime, so each value is midway: size 0.2 to 0.6 gives 0.4, while green
    // and alpha, both going from 1 to 0, give 0.5.
    frames(1, 0.5);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_NEAR(sprites[0].center.x, -1.0f, 1e-5f);
    EXPECT_NEAR(sprites[0].center.y, 0.5f, 1e-5f);
    EXPECT_NEAR(sprites[0].size.x, 0.4f, 1e-5f);
    EXPECT_NEAR(sprites[0].color.g, 0.5f, 1e-5f);
    EXPECT_NEAR(sprites[0].color.a, 0.5f, 1e-5f);
}

TEST_F(ParticleSystemTest, EffectsLeaveTheGamesRandomNumbersAlone)
{
    engine::Random::seed(7);
    const int expected = engine::Random::range(0, 1000000);
    // The same seed again must yield the same number. Had the emitter drawn from the shared
    // generator while it spread its particles, the sequence would have moved on and the last draw
    // would differ.
    engine::Random::seed(7);
    emitter([](ParticleSystem& s) { s.rate = 100.0f; });
    frames(5);
    EXPECT_EQ(engine::Random::range(0, 1000000), expected);
}

TEST_F(ParticleSystemTest, BadEffectIsReportedWithItsFileAndEmitsNothing)
{
    logged("");
    engine::GameObject* o = world->instantiate("render-badparticles", glm::vec3(0.0f));
    ASSERT_NE(o, nullptr) << "the object itself still exists";
    frames(3);
    const std::vector<std::string> lines = engine::Log::takeRecent();
    // Both bad fields have to be reported, so reading the effect can't stop at the first one.
    EXPECT_THAT(lines, testing::Contains(testing::AllOf(testing::HasSubstr("render-badparticles.prefab.json"),
                                                        testing::HasSubstr("rate"))));
    EXPECT_THAT(lines, testing::Contains(testing::AllOf(testing::HasSubstr("render-badparticles.prefab.json"),
                                                        testing::HasSubstr("lifetime must be above 0"))));
    EXPECT_EQ(o->getComponent<ParticleSystem>()->particleCount(), 0);
    EXPECT_TRUE(sprites.empty());
}

TEST_F(ParticleSystemTest, MissingEffectIsLoggedAndMakesNothing)
{
    logged("");
    EXPECT_EQ(world->instantiate("Particles/render-none", glm::vec3(0.0f)), nullptr);
    EXPECT_TRUE(logged("Particles/render-none"));
}

} // namespace
