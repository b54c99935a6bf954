#include "app/autoplay/HookSight.h"
#include "tests/support/WorldFixture.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The cart at the origin; the hook's circle starts 0.5 below it and runs 3.7 further.
class HookSightTest : public WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        sight.setReach({{0, 0}, 0.5f, 3.7f, 0.1f, 3.0f});
    }

    engine::GameObject* round(const std::string& name, glm::vec2 at, float radius, bool trigger = false)
    {
        engine::GameObject* o = world->createObject(name);
        o->transform().setPosition({at, 0});
        auto* c = o->addComponent<engine::CircleCollider2D>();
        c->setRadius(radius);
        c->setTrigger(trigger);
        world->awaken(*o);
        return o;
    }

    engine::GameObject* box(const std::string& name, glm::vec2 at, glm::vec2 size, float degrees = 0)
    {
        engine::GameObject* o = world->createObject(name);
        o->transform().setPosition({at, 0});
        o->transform().setEulerAngles({0, 0, degrees});
        o->addComponent<engine::BoxCollider2D>()->setSize(size);
        world->awaken(*o);
        return o;
    }

    HookSight::Hit down(float lead = 0) const { return sight.along({0, -1}, lead); }

    HookSight sight;
};

TEST_F(HookSightTest, TheFirstShapeOnTheLineIsTheOneTouched)
{
    engine::GameObject* gold = round("small-gold", {0, -3}, 0.2f);
    sight.look(*world, 0);
    EXPECT_EQ(down().object, gold);
    // Touching when the circles meet: 3 - 0.2 - 0.1 from the cart.
    EXPECT_NEAR(down().distance, 2.7f, 1e-4f);

    engine::GameObject* stone = box("big-stone", {0.1f, -1.5f}, {0.4f, 0.4f});
    sight.look(*world, 1);
    EXPECT_EQ(down().object, stone);
    EXPECT_NEAR(down().distance, 1.2f, 1e-4f);
}

TEST_F(HookSightTest, WhatTheHookPassesThroughOrCannotReachIsNotSeen)
{
    struct Case {
        const char* name;
        glm::vec2 at;
        bool trigger;
        bool seen;
    };
    const Case cases[] = {
        {"small-gold", {0, -4.6f}, false, false},   // beyond the reach
        {"small-gold", {0.45f, -2}, false, false},  // beside the line
        {"small-gold", {0.25f, -2}, false, true},   // grazed
        {"mystery-bag", {0, -2}, true, false},      // a trigger
        {"QuyBeo", {0, -2}, true, true},            // the fat devil's trigger catches the hook
        {"QuyAnTrom", {0, -2}, false, false},       // the thief flies through the hook
    };
    for (const Case& c : cases) {
        engine::GameObject* o = round(c.name, c.at, 0.2f, c.trigger);
        sight.look(*world, 0);
        EXPECT_EQ(down().object == o, c.seen) << c.name << " at " << c.at.x << ", " << c.at.y;
        world->destroy(o);
        frames(1);
    }
}

TEST_F(HookSightTest, ATurnedBoxIsSeenAlongItsOwnSides)
{
    // A long thin bar beside the line: upright it misses, turned flat it crosses the line.
    engine::GameObject* bar = box("bone", {0.6f, -2}, {0.1f, 1.6f});
    sight.look(*world, 0);
    EXPECT_EQ(down().object, nullptr);
    bar->transform().setEulerAngles({0, 0, 90});
    sight.look(*world, 1);
    EXPECT_EQ(down().object, bar);
    EXPECT_NEAR(down().distance, 2 - 0.05f - 0.1f, 1e-3f);
}

TEST_F(HookSightTest, AMovingThingIsMetWhereItWillBe)
{
    engine::GameObject* bat = round("bat_diamond", {-0.7f, -2}, 0.2f);
    sight.look(*world, 0);
    bat->transform().setPosition({-0.6f, -2, 0});
    sight.look(*world, 0.1);
    // 1 unit a second to the right: by the time the hook is down there it crosses the line.
    EXPECT_EQ(down().object, bat);
    // Seen once only, it stands still and is missed.
    sight.look(*world, 5);
    EXPECT_EQ(down().object, nullptr);
}

} // namespace
