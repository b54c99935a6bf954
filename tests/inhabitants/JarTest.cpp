/*
 * Breaks jars with the hook and checks the gem that each releases. One test throws the hook for
 * real and follows the jar until it is gone; the other hands colliders straight to
 * OnTriggerEnter2D to break many jars quickly. Both count gems through gems(), whose result covers
 * the whole world.
 */
#include "tests/round/RoundFixture.h"

#include "inhabitants/Break.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"

#include <set>

namespace {

class JarTest : public RoundFixture {
protected:
    engine::GameObject* jar(glm::vec2 at)
    {
        engine::GameObject* o = world->instantiate("prefabs/break", {at, 0});
        o->setName("break");
        return o;
    }

    std::vector<engine::GameObject*> gems() const
    {
        std::vector<engine::GameObject*> found;
        for (engine::GameObject* o : world->findGameObjectsWithTag("diamond")) {
            // The tag alone is too wide a filter; only these two names count as gems out of a jar.
            if (o->name() == "gem2" || o->name() == "gem_love") found.push_back(o);
        }
        return found;
    }

    engine::Collider2D& hookCollider() { return *hookObject()->getComponent<engine::Collider2D>(); }
};

TEST_F(JarTest, TheHookBreaksAJarReleasesOneGemAndComesBackEmpty)
{
    loadLevelReady();
    const engine::Ref<engine::GameObject> o = jar({0, 0.8f});
    launchStraightDown();
    ASSERT_TRUE(stepUntil([] { return wagonController::isDragUp; }, 2.0));
    auto* jarBehaviour = o->getComponent<Break>();
    EXPECT_TRUE(jarBehaviour->isBreak);
    EXPECT_EQ(o->getComponent<engine::Animator>()->currentStateName(), "break");
    EXPECT_FALSE(wagonController::isDragDown);
    EXPECT_TRUE(hookCollider().isTrigger()) << "the hook passes through on its way back";
    EXPECT_FALSE(Hook::Instance->goldDraged);
    ASSERT_EQ(gems().size(), 1u);
    // The gem appears exactly where the jar stands, while the jar is still there.
    EXPECT_EQ(gems()[0]->transform().position(), o->transform().position());

    // Touched again while it breaks: nothing more.
    jarBehaviour->OnTriggerEnter2D(hookCollider());
    frames(1);
    EXPECT_EQ(gems().size(), 1u);

    // Stops just short of 0.2 s after the break, when the jar must still exist; the wait below
    // then allows up to 1 s for it to go.
    frames(static_cast<int>(0.2 / dt) - 2);
    EXPECT_TRUE(o) << "the jar stays while it shatters";
    ASSERT_TRUE(stepUntil([&] { return !o; }, 1.0));
    ASSERT_TRUE(stepUntil(atRest, 10.0));
    EXPECT_FALSE(Hook::Instance->goldDraged) << "the gem waits for the next throw";
    EXPECT_EQ(gems().size(), 1u);
}

TEST_F(JarTest, AJarHoldsEitherGemAndOnlyTheHookBreaksIt)
{
    loadLevel();
    frames(1);
    std::set<std::string> kinds;
    // Sixteen jars from x -3.0 to 3.0. Were both gems equally likely, getting one kind throughout
    // would happen about once in 32768 runs.
    for (int i = 0; i < 16; ++i) {
        engine::GameObject* o = jar({-3.0f + 0.4f * static_cast<float>(i), -1.5f});
        frames(1);
        // Gems of earlier jars stay in the world, so each jar is measured by the increase.
        const std::size_t before = gems().size();
        // Another object's collider does nothing to it.
        o->getComponent<Break>()->OnTriggerEnter2D(*world->find("bone")->getComponent<engine::Collider2D>());
        EXPECT_FALSE(o->getComponent<Break>()->isBreak);
        o->getComponent<Break>()->OnTriggerEnter2D(hookCollider());
        ASSERT_EQ(gems().size(), before + 1);
        // Relies on the newest gem being the last in the list.
        kinds.insert(gems().back()->name());
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"gem2", "gem_love"}));
}

} // namespace
