// The power-up resources as the game ships them.

#include "tests/support/WorldFixture.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteRenderer.h"
#include "inhabitants/BoomController.h"
#include "inhabitants/IceController.h"
#include "inhabitants/ItemPrices.h"
#include "inhabitants/MagnetController.h"
#include "inhabitants/SnowController.h"
#include "inhabitants/bumScript.h"

#include <functional>
#include <string>

namespace {

class PowerUpContentTest : public WorldFixture {
protected:
    // The object made from the resource, with a picture that can be found and no load problems.
    engine::GameObject& load(const std::string& resource)
    {
        // Empties the log first, so the lines reported below belong to this load alone.
        engine::Log::takeRecent();
        engine::GameObject* o = world->instantiate(resource, glm::vec3(0.0f));
        EXPECT_NE(o, nullptr) << resource;
        if (o == nullptr) return *world->createObject("missing");
        // The name is what follows the last slash: "items/ice" gives "ice(Clone)". Without a
        // slash, npos + 1 wraps to 0 and the whole string is used.
        EXPECT_EQ(o->name(), resource.substr(resource.rfind('/') + 1) + "(Clone)");
        for (const std::string& line : engine::Log::takeRecent()) ADD_FAILURE() << resource << ": " << line;
        return *o;
    }

    static void expectPicture(const engine::GameObject& o)
    {
        auto* picture = o.getComponent<engine::SpriteRenderer>();
        // A failure here leaves only this helper, which keeps the line below from reading a
        // missing renderer.
        ASSERT_NE(picture, nullptr) << o.name();
        std::string problem;
        // find explains a failure through problem, which is then added to the message.
        EXPECT_NE(engine::SpriteAsset::find(picture->sprite, problem), nullptr) << o.name() << ": " << problem;
    }

    static void expectTrigger(const engine::GameObject& o)
    {
        auto* collider = o.getComponent<engine::Collider2D>();
        ASSERT_NE(collider, nullptr) << o.name();
        EXPECT_TRUE(collider->isTrigger()) << o.name();
    }
};

TEST_F(PowerUpContentTest, TheThrownItemsTheExplosionAndTheIceCarryTheirBehaviour)
{
    engine::GameObject& dynamite = load("items/BoomItemActive");
    expectPicture(dynamite);
    expectTrigger(dynamite);
    EXPECT_NE(dynamite.getComponent<BoomController>(), nullptr);

    engine::GameObject& magnet = load("items/MagnetItemActive");
    expectPicture(magnet);
    expectTrigger(magnet);
    EXPECT_NE(magnet.getComponent<MagnetController>(), nullptr);

    engine::GameObject& bum = load("prefabs/bum");
    // The explosion is made of three named children, and each needs its own picture, trigger and
    // script.
    for (const char* part : {"exp1", "exp2", "exp3"}) {
        engine::Transform* t = bum.transform().find(part);
        ASSERT_NE(t, nullptr) << part;
        expectPicture(t->gameObject());
        expectTrigger(t->gameObject());
        EXPECT_NE(t->gameObject().getComponent<bumScript>(), nullptr) << part;
    }

    engine::GameObject& ice = load("items/ice");
    expectPicture(ice);
    EXPECT_NE(ice.getComponent<IceController>(), nullptr);
    // The path of the flake is read from the ice's own controller, so a wrong path stored there
    // fails here as well.
    engine::GameObject& flake = load(ice.getComponent<IceController>()->snow);
    expectPicture(flake);
    EXPECT_NE(flake.getComponent<SnowController>(), nullptr);
}

TEST_F(PowerUpContentTest, EveryShelfItemCanBeShownAndPressed)
{
    // Goes through the indices 0 to count - 1 and builds the resource path from the price key, so
    // an item whose resource does not match its key is caught.
    for (int index = 0; index < ItemPrices::count; ++index) {
        engine::GameObject& item = load("items/" + ItemPrices::priceKey(index));
        expectPicture(item);
        // A collider is enough for a shelf item; unlike the thrown items it need not be a trigger.
        EXPECT_NE(item.getComponent<engine::Collider2D>(), nullptr) << item.name();
    }
}

} // namespace
