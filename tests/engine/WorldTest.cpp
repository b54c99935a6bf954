/*
 * Drives a whole world through its life and checks it in two ways: by the lines the test
 * components write into the journal, and by what lookups and references still find. Frames are
 * stepped by hand, because starting, destruction and queued scene changes wait for set points of a
 * frame. The journal and the first keeper are static, so they are reset before a test. The end
 * covers a missing scene and two worlds living at once.
 */
#include "tests/engine/TestComponents.h"
#include "tests/support/WorldFixture.h"

#include "engine/core/ObjectLoader.h"
#include "engine/render/DrawQueue.h"

#include <gmock/gmock.h>

using engine::GameObject;
using engine::Ref;
using testing::ElementsAre;

namespace {

class WorldTest : public WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        Journal::lines().clear();
        // A keeper left from an earlier test would make a new one destroy itself in Awake.
        TestKeeper::first = nullptr;
    }

    // The label is set before awaken, as Awake and OnEnable already write it. Until then the
    // object isn't live, so addComponent doesn't run them.
    TestRecorder* recorder(const std::string& label)
    {
        GameObject* o = world->createObject(label);
        auto* r = o->addComponent<TestRecorder>();
        r->label = label;
        world->awaken(*o);
        return r;
    }
};

TEST_F(WorldTest, FrameRunsItsPhasesInOrder)
{
    world->hooks().physics = [](float) { Journal::add("physics"); };
    world->hooks().render = [] { Journal::add("render"); };
    TestRecorder* a = recorder("a");
    a->StartCoroutine([]() -> engine::Routine {
        co_await engine::NextFrame();
        Journal::add("routine");
    }());
    // The recorder destroys itself in its first update, so the routine waiting for the next frame
    // must never get to write.
    a->destroyInUpdate = true;
    Journal::lines().clear();

    frames(2);

    // The match is exact: in the first frame destruction comes before rendering, and the second
    // has only the hooks left. No a.OnGUI comes, as the object is gone by then.
    EXPECT_THAT(Journal::lines(), ElementsAre("physics", "a.Start", "a.Update", "a.OnDestroy", "render", "physics", "render"));
}

TEST_F(WorldTest, RoutinesResumeAfterUpdatesAndBeforeDestruction)
{
    TestRecorder* a = recorder("a");
    // Gets a.Start out of the way, leaving only the repeated calls for the journal.
    frames(1);
    a->StartCoroutine([]() -> engine::Routine {
        co_await engine::NextFrame();
        Journal::add("routine");
    }());
    Journal::lines().clear();
    frames(1);
    EXPECT_THAT(Journal::lines(), ElementsAre("a.Update", "routine", "a.OnGUI"));
}

TEST_F(WorldTest, ClonesAreNamedAfterTheirOriginal)
{
    GameObject* box = world->instantiate("test/box", {1, 2, 0});
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->name(), "box(Clone)");
    EXPECT_EQ(box->tag(), "crate");
    EXPECT_EQ(box->transform().position(), glm::vec3(1, 2, 0));
    // Children keep their names and their place under the root.
    ASSERT_EQ(box->transform().children().size(), 1u);
    EXPECT_EQ(box->transform().children()[0]->gameObject().name(), "lid");
    // The lid sits half a unit above the root at y = 2.
    EXPECT_NEAR(box->transform().children()[0]->position().y, 2.5f, 1e-5f);

    // Copying a copy: the name gets a second suffix, and the lid's reference must lead to the new
    // root rather than to the box it was copied from.
    GameObject* copy = world->instantiate(*box, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy->name(), "box(Clone)(Clone)");
    auto* fields = copy->getComponent<TestRecorder>();
    EXPECT_EQ(fields->speed, 2.5f);
    EXPECT_EQ(fields->count, 3);
    // "." names the prefab's own root.
    EXPECT_EQ(copy->transform().children()[0]->gameObject().getComponent<TestRecorder>()->other.get(), copy);
}

// Objects hold their part of the parsed file as their source; a copy of a child, made after the
// file's cache has been let go, still gets everything the file gave it.
TEST_F(WorldTest, CopiesOfAChildOutliveTheResourceCache)
{
    GameObject* box = world->instantiate("test/box", {0, 0, 0});
    ASSERT_NE(box, nullptr);
    GameObject& lid = box->transform().children().at(0)->gameObject();
    engine::Resources::clearCache();

    GameObject* copy = world->instantiate(lid, {3, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "lid(Clone)");
    ASSERT_NE(copy->getComponent<TestRecorder>(), nullptr);
    EXPECT_EQ(copy->getComponent<TestRecorder>()->label, "lid");
    // "." is the copy's own root now.
    EXPECT_EQ(copy->getComponent<TestRecorder>()->other.get(), copy);
    EXPECT_TRUE(copy->transform().children().empty());
}

TEST_F(WorldTest, NestedPrefabsTakeTheirOverrides)
{
    GameObject* holder = world->instantiate("test/holder", {0, 0, 0});
    ASSERT_NE(holder, nullptr);
    GameObject& inner = holder->transform().children().at(0)->gameObject();
    // Name and position come from the holder, tag and label from the nested box.
    EXPECT_EQ(inner.name(), "inner");
    EXPECT_EQ(inner.tag(), "crate");
    EXPECT_EQ(inner.transform().localPosition(), glm::vec3(1, 0, 0));
    EXPECT_EQ(inner.getComponent<TestRecorder>()->label, "box");
}

TEST_F(WorldTest, DestructionWaitsForTheEndOfTheFrame)
{
    GameObject* box = world->instantiate("test/box", {0, 0, 0});
    Ref<GameObject> ref(box);
    // Taken before the frame runs, since box is a plain pointer and can't be followed once the
    // object is freed.
    Ref<GameObject> lid(&box->transform().children()[0]->gameObject());
    world->destroy(box);

    EXPECT_TRUE(ref) << "still there until the frame ends";
    EXPECT_EQ(world->find("box(Clone)"), nullptr);
    EXPECT_EQ(world->countWithTag("crate"), 0);
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(lid) << "children go with their parent";
    // Exactly once each: a child must not be told again on its own besides going with its parent.
    EXPECT_EQ(std::count(Journal::lines().begin(), Journal::lines().end(), "box.OnDestroy"), 1);
    EXPECT_EQ(std::count(Journal::lines().begin(), Journal::lines().end(), "lid.OnDestroy"), 1);
}

TEST_F(WorldTest, DelayedDestructionUsesGameTime)
{
    TestRecorder* a = recorder("a");
    Ref<GameObject> ref(&a->gameObject());
    world->destroy(&a->gameObject(), 0.5);
    engine::Time::setTimeScale(0.5f);
    // At half speed, 0.5 seconds of game time take a second of frames. With a step of a sixtieth,
    // 59 frames make about 0.49 and 61 about 0.51, so the frame where rounding could decide isn't
    // tested; unscaled time would have ended the wait after about 30.
    frames(59);
    EXPECT_TRUE(ref);
    frames(2);
    EXPECT_FALSE(ref);
}

TEST_F(WorldTest, FindSeesActiveObjectsOnly)
{
    recorder("visible")->gameObject().setTag("t");
    TestRecorder* hidden = recorder("hidden");
    hidden->gameObject().setTag("t");
    hidden->gameObject().setActive(false);
    EXPECT_NE(world->find("visible"), nullptr);
    EXPECT_EQ(world->find("hidden"), nullptr);
    EXPECT_EQ(world->countWithTag("t"), 1);
    EXPECT_EQ(world->findObjectsOfType<TestRecorder>().size(), 1u);
    hidden->gameObject().setActive(true);
    EXPECT_EQ(world->countWithTag("t"), 2);
}

// find keeps its answers between frames: each way an answer can go stale is asked in turn.
TEST_F(WorldTest, FindFollowsRenamesActivityAndDestruction)
{
    GameObject* holder = world->createObject("holder");
    GameObject* first = &recorder("thief")->gameObject();
    GameObject* thief = world->createObject("thief");
    EXPECT_EQ(world->find("thief"), first) << "the first of two namesakes";

    first->setName("gone");
    // The lookup above has left an answer for 'thief' that now names the wrong object.
    EXPECT_EQ(world->find("thief"), thief);
    EXPECT_EQ(world->find("gone"), first);

    thief->transform().setParent(&holder->transform());
    // Nothing on the child itself changes, yet its answer must.
    holder->setActive(false);
    EXPECT_EQ(world->find("thief"), nullptr) << "a parent deactivated";
    holder->setActive(true);
    EXPECT_EQ(world->find("thief"), thief);

    world->destroy(thief);
    EXPECT_EQ(world->find("thief"), nullptr) << "destroyed, though still there until the frame ends";
    frames(1);
    // The last answer for this name was 'nothing', and a new object has to replace that too.
    GameObject* later = world->createObject("thief");
    EXPECT_EQ(world->find("thief"), later);
}

TEST_F(WorldTest, InactiveObjectsAreCreatedWhenFirstActivated)
{
    world->loadSceneNow("First");
    EXPECT_TRUE(std::find(Journal::lines().begin(), Journal::lines().end(), "sleeper.Awake") == Journal::lines().end());
    GameObject* sleeper = nullptr;
    // Searches the full list because find skips inactive objects.
    for (const auto& o : world->objects())
        if (o->name() == "sleeper") sleeper = o.get();
    ASSERT_NE(sleeper, nullptr);
    sleeper->setActive(true);
    // Only the last two lines matter, as the scene's other objects wrote before them. Start isn't
    // among them; it waits for a frame.
    EXPECT_THAT(std::vector<std::string>(Journal::lines().end() - 2, Journal::lines().end()),
                ElementsAre("sleeper.Awake", "sleeper.OnEnable"));
}

TEST_F(WorldTest, SceneLoadKeepsPersistentObjectsAndDropsDuplicates)
{
    world->loadSceneNow("First");
    Ref<GameObject> keeper(world->find("keeper"));
    Ref<GameObject> local(world->find("local"));
    EXPECT_EQ(local->getComponent<TestRecorder>()->other.get(), keeper.get());

    world->loadScene("Second");
    EXPECT_EQ(world->sceneName(), "First") << "a scene change waits for the end of the frame";
    frames(1);
    EXPECT_EQ(world->sceneName(), "Second");
    EXPECT_TRUE(world->sceneIsLoaded("Second"));
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(local);
    EXPECT_NE(world->find("fresh"), nullptr);
    // A keeper that came with the second scene destroys itself in Awake, and that takes effect
    // only when a frame ends.
    frames(1);
    int keepers = 0;
    for (GameObject* o : world->activeObjects()) keepers += o->name() == "keeper";
    EXPECT_EQ(keepers, 1);
    EXPECT_EQ(world->find("keeper"), keeper.get());
}

TEST_F(WorldTest, BadDataIsReportedWithFileAndPathAndSkipped)
{
    GameObject* broken = world->instantiate("test/broken", {0, 0, 0});
    ASSERT_NE(broken, nullptr);
    std::vector<std::string> lines = engine::Log::takeRecent();
    auto has = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("broken.prefab.json: object / 'broken': field components/0: unknown component 'NoSuchThing'; skipped"));
    EXPECT_TRUE(has("broken.prefab.json: object / 'broken': field TestRecorder.speeed: unknown field of TestRecorder; skipped"));
    EXPECT_TRUE(has("broken.prefab.json: object / 'broken': field TestRecorder.count: expected a whole number, found \"three\"; skipped"));
    // The field beside the bad ones keeps its value: a mistake costs only its own entry, while a
    // file that isn't JSON yields no object.
    EXPECT_EQ(broken->getComponent<TestRecorder>()->label, "still here");

    EXPECT_EQ(world->instantiate("test/malformed", {0, 0, 0}), nullptr);
    EXPECT_TRUE(logged("malformed.prefab.json: not valid JSON"));
    EXPECT_EQ(world->instantiate("test/none", {0, 0, 0}), nullptr);
    EXPECT_TRUE(logged("resource not found: test/none"));
}

TEST_F(WorldTest, ResourceNamesStayInsideTheContentFolders)
{
    EXPECT_EQ(engine::Resources::find("../resources/test/box", ".prefab.json"), "");
    EXPECT_EQ(engine::Resources::find("/etc/passwd", ""), "");
}

TEST_F(WorldTest, ComponentAddedToALiveObjectIsCreatedAtOnce)
{
    TestRecorder* a = recorder("a");
    frames(1);
    Journal::lines().clear();
    // Awake and enabled before addComponent returns (so before its label is set)...
    auto* b = a->gameObject().addComponent<TestRecorder>();
    EXPECT_THAT(Journal::lines(), ElementsAre(".Awake", ".OnEnable"));
    // ...and started in the next frame, before its first update, beside the object's other component.
    b->label = "b";
    Journal::lines().clear();
    frames(1);
    // Updates run in the order the components were added, and so do the OnGUI calls.
    EXPECT_THAT(Journal::lines(), ElementsAre("b.Start", "a.Update", "b.Update", "a.OnGUI", "b.OnGUI"));
}

} // namespace

namespace {

TEST_F(WorldTest, AMissingSceneLeavesThePlayerWhereTheyAre)
{
    world->loadSceneNow("First");
    world->loadScene("NoSuchScene");
    frames(1);
    EXPECT_EQ(world->sceneName(), "First");
    // A local object still being there shows that the failed load is noticed before the old scene
    // is cleared.
    EXPECT_NE(world->find("local"), nullptr);
    EXPECT_TRUE(logged("scene 'NoSuchScene' could not be loaded"));
}

} // namespace

namespace {

// The static fronts read the current world's own parts: a world made while another runs starts
// its own clock, physics and draws, and the first finds its own again when the second has gone.
TEST_F(WorldTest, EachWorldOwnsItsClockPhysicsAndDraws)
{
    auto draw = [](const std::string& sprite) {
        engine::SpriteDraw d;
        d.sprite = sprite;
        engine::DrawQueue::add(d);
    };
    frames(3);
    draw("resources/first.svg");
    engine::Physics2D* physics = world->physics();
    ASSERT_NE(physics, nullptr);
    {
        // Becomes the current world when made, and hands back to the first at the end of this
        // block.
        engine::World other;
        EXPECT_EQ(engine::Time::frameCount(), 0);
        EXPECT_EQ(other.physics(), nullptr);
        EXPECT_TRUE(engine::DrawQueue::sprites().empty());
        // One step of 0.25 seconds on a clock that starts at zero; had the clock been shared, the
        // time would include the three frames before.
        other.step(0.25);
        draw("resources/second.svg");
        EXPECT_DOUBLE_EQ(engine::Time::time(), 0.25);
        EXPECT_EQ(engine::DrawQueue::sprites().size(), 1u);
    }
    // Still 3, not 4: the other world's step was counted on its own clock.
    EXPECT_EQ(engine::Time::frameCount(), 3);
    EXPECT_EQ(world->physics(), physics);
    ASSERT_EQ(engine::DrawQueue::sprites().size(), 1u);
    EXPECT_EQ(engine::DrawQueue::sprites()[0].sprite, "resources/first.svg");
}

} // namespace
