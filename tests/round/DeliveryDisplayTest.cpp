#include "tests/round/RoundFixture.h"

#include "engine/core/Resources.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteRenderer.h"

#include <set>
#include <tuple>
#include <string>
#include <utility>

namespace {

// What a delivery shows in the game's own level scene: the value pop-up and the praise words.
class DeliveryDisplayTest : public RoundFixture {
protected:
    void SetUp() override
    {
        RoundFixture::SetUp();
        engine::Resources::setScenesFolder(std::string(HOOKSTONE_DATA_DIR "/scenes"));
        Player::LevelCurent = 1;
        world->loadSceneNow("NewGamePlay");
        step(1.05);
        // Only what the test places lies in the ground.
        for (const char* tag : {"small-gold", "normal-gold", "big-gold", "small-stone", "big-stone", "mystery-bag", "diamond"}) {
            for (engine::GameObject* o : world->findGameObjectsWithTag(tag)) world->destroy(o);
        }
        item("bone", "money2", {4.2f, -2.2f});
        frames(1, dt);
        GamePlayControl::countItems = 100;
    }

    // Lays `name` under the resting hook, throws straight down and waits for the delivery.
    void catchAndDeliver(const std::string& name, const std::string& tag)
    {
        engine::GameObject* hook = world->find("hook");
        const glm::vec3 rest = hook->transform().position();
        item(name, tag, {rest.x, rest.y - 0.6f});
        hook->transform().setRotation(glm::quat(1, 0, 0, 0));
        tap({0, -1});
        ASSERT_TRUE(stepUntil([] { return wagonController::isDragUp; }, 1.0)) << name;
        ASSERT_TRUE(stepUntil([] { return atRest() && !Hook::Instance->goldDraged; }, 5.0)) << name;
    }

    static glm::vec2 halfSize(const engine::GameObject& o)
    {
        std::string problem;
        const engine::SpriteAsset* asset = engine::SpriteAsset::find(o.getComponent<engine::SpriteRenderer>()->sprite, problem);
        EXPECT_NE(asset, nullptr) << problem;
        return asset ? asset->worldSize() * glm::vec2(o.transform().lossyScale()) * 0.5f : glm::vec2(0.0f);
    }

    // A rectangle of the 800 x 480 interface in world units.
    static std::pair<glm::vec2, glm::vec2> fromGui(float x, float y, float w, float h)
    {
        const glm::vec2 a = engine::Screen::screenToWorld(engine::Screen::guiToScreen({x, y}));
        const glm::vec2 b = engine::Screen::screenToWorld(engine::Screen::guiToScreen({x + w, y + h}));
        return {glm::min(a, b), glm::max(a, b)};
    }
};

// The words were drawn on the grass edge (the green "great" on green grass) and "combo" under the
// left hint hand, which the immediate-mode interface draws over everything.
TEST_F(DeliveryDisplayTest, WordsRiseInTheSkyClearOfTheHintHandsAndOfEachOther)
{
    // The side hints' places.
    const std::pair<glm::vec2, glm::vec2> hints[] = {fromGui(580, 50, 56, 47), fromGui(200, 50, 56, 47)};
    engine::GameObject* grass = world->find("gCenterr");
    ASSERT_NE(grass, nullptr);
    const float grassTop = grass->transform().position().y + halfSize(*grass).y;

    std::set<std::string> seen;
    auto checkWords = [&] {
        // "combo" comes with the praise of the same catch.
        std::vector<std::pair<glm::vec2, glm::vec2>> praise;
        std::vector<std::pair<glm::vec2, glm::vec2>> combos;
        for (engine::GameObject* o : world->activeObjects()) {
            const std::string& name = o->name();
            if (name != "perfect(Clone)" && name != "great(Clone)" && name != "combo(Clone)" && name != "bad(Clone)") continue;
            seen.insert(name);
            const glm::vec2 half = halfSize(*o);
            const glm::vec2 at(o->transform().position());
            EXPECT_GT(at.y - half.y, grassTop) << name << " on the grass";
            for (const auto& [lo, hi] : hints) {
                const bool apart = at.x + half.x <= lo.x || at.x - half.x >= hi.x || at.y + half.y <= lo.y || at.y - half.y >= hi.y;
                EXPECT_TRUE(apart) << name << " under the hint at x " << lo.x;
            }
            (name == "combo(Clone)" ? combos : praise).emplace_back(at - half, at + half);
        }
        for (const auto& [clo, chi] : combos) {
            for (const auto& [plo, phi] : praise) EXPECT_TRUE(chi.x <= plo.x || clo.x >= phi.x) << "combo on the praise";
        }
    };
    for (int i = 0; i < 3; ++i) {
        catchAndDeliver("big-gold", "big-gold");
        checkWords();
    }
    catchAndDeliver("normal-gold", "normal-gold");
    checkWords();
    catchAndDeliver("small-stone", "small-stone");
    for (int frame = 0; frame < 70; ++frame) {
        checkWords();
        frames(1, dt);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"perfect(Clone)", "great(Clone)", "combo(Clone)", "bad(Clone)"}));
}

// The pop-up starts on the catch, right under the claw, and flies across the rope: it is drawn
// over both.
TEST_F(DeliveryDisplayTest, TheValuePopUpIsDrawnOverTheClawAndTheRope)
{
    catchAndDeliver("big-gold", "big-gold");
    step(0.3);
    engine::RenderPass::collect(*world);
    std::tuple<int, int> claw{-1, -1};
    std::tuple<int, int> popup{1000, 1000};
    int pictures = 0;
    for (const engine::SpriteDraw& d : engine::DrawQueue::sprites()) {
        if (d.sprite.rfind("sprites/hook/", 0) == 0) claw = std::max(claw, std::tuple<int, int>{d.layer, d.order});
        if (d.sprite.rfind("moneyGold/", 0) == 0) {
            popup = std::min(popup, std::tuple<int, int>{d.layer, d.order});
            ++pictures;
        }
    }
    ASSERT_NE(std::get<0>(claw), -1) << "the claw is drawn";
    ASSERT_EQ(pictures, 5) << "+500$";
    EXPECT_GT(popup, claw);
    for (const engine::LineDraw& d : engine::DrawQueue::lines()) EXPECT_GT(popup, (std::tuple<int, int>{d.layer, d.order}));
}

} // namespace
