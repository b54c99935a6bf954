/*
 * Checks how often component handlers run when objects, components and worlds go away or a handler
 * throws. TestRecorder components write lines to the shared Journal, which SetUp clears and
 * count() searches for exact matches, while Faulty throws from one chosen handler. A destroy
 * request is followed by a frame before its result is read.
 */
#include "tests/engine/TestComponents.h"
#include "tests/support/WorldFixture.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"

#include <gmock/gmock.h>

#include <stdexcept>

using engine::GameObject;
using testing::ElementsAre;

namespace {

// Throws from the handler it is told to, every time that handler runs.
class Faulty : public engine::Component {
public:
    // The default empty name matches no handler, so such a component never throws.
    explicit Faulty(std::string handler = "") : failIn(std::move(handler)) {}

    std::string failIn;
    int updates = 0;

    void Awake() override { failIf("Awake"); }
    void Start() override { failIf("Start"); }
    void Update() override
    {
        ++updates;
        failIf("Update");
    }
    void OnTriggerEnter2D(engine::Collider2D&) override { failIf("OnTriggerEnter2D"); }

private:
    void failIf(const char* handler)
    {
        if (failIn == handler) throw std::runtime_error("broken " + failIn);
    }
};

class LifecycleTest : public WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        // The journal is shared and outlives a test, so lines left by an earlier one would spoil
        // the counts.
        Journal::lines().clear();
    }

    GameObject* withRecorder(engine::World& in, const std::string& label, GameObject* parent = nullptr)
    {
        GameObject* o = in.createObject(label);
        if (parent != nullptr) o->transform().setParent(&parent->transform());
        o->addComponent<TestRecorder>()->label = label;
        return o;
    }

    static long count(const std::string& line) { return std::count(Journal::lines().begin(), Journal::lines().end(), line); }
};

TEST_F(LifecycleTest, TeardownRunsEachDestroyHandlerOnce)
{
    {
        engine::World own;
        GameObject* root = withRecorder(own, "root");
        // This object has no recorder, so teardown must pass through a silent level to reach the
        // leaf.
        GameObject* middle = own.createObject("middle");
        middle->transform().setParent(&root->transform());
        withRecorder(own, "leaf", middle);
        own.awaken(*root);
    }
    EXPECT_EQ(count("root.OnDestroy"), 1);
    EXPECT_EQ(count("leaf.OnDestroy"), 1);
}

TEST_F(LifecycleTest, AComponentAndItsObjectDestroyedTogetherAreToldOnce)
{
    GameObject* parent = withRecorder(*world, "parent");
    GameObject* child = withRecorder(*world, "child", parent);
    world->awaken(*parent);
    // Three requests overlap before a frame runs: the component, its object and the object's
    // parent. The child's recorder is covered by each of them but may hear OnDestroy once.
    world->destroy(child->getComponent<TestRecorder>());
    world->destroy(child);
    world->destroy(parent);
    frames(1);
    EXPECT_EQ(count("parent.OnDestroy"), 1);
    EXPECT_EQ(count("child.OnDestroy"), 1);
}

TEST_F(LifecycleTest, AWorldGoneOutOfOrderLeavesTheCurrentOneAlone)
{
    engine::World* fixtureWorld = &engine::World::current();
    auto older = std::make_unique<engine::World>();
    auto newer = std::make_unique<engine::World>();
    // The older world goes while the newer is current, so nothing may change yet. When the newer
    // goes, the current world must fall back past the dead one to the fixture's.
    older.reset();
    EXPECT_EQ(&engine::World::current(), newer.get());
    newer.reset();
    EXPECT_EQ(&engine::World::current(), fixtureWorld) << "not the world that went first";
}

TEST_F(LifecycleTest, AnErrorInAHandlerDisablesOnlyThatComponent)
{
    for (const char* handler : {"Awake", "Start", "Update", "OnTriggerEnter2D"}) {
        SCOPED_TRACE(handler);
        engine::Log::takeRecent();
        GameObject* o = world->createObject("crate");
        auto* faulty = o->addComponent<Faulty>(handler); // a live object's components wake at once
        auto* sibling = o->addComponent<TestRecorder>();
        // The journal is not cleared between rounds, so the label carries the handler's name to
        // keep the counts apart.
        sibling->label = std::string("sibling-") + handler;
        world->awaken(*o);
        if (std::string(handler) == "OnTriggerEnter2D") {
            // Met by a trigger in the first step.
            GameObject* other = world->createObject("trigger");
            other->addComponent<engine::BoxCollider2D>()->setTrigger(true);
            o->addComponent<engine::BoxCollider2D>();
            world->awaken(*other);
        }
        frames(3);

        EXPECT_FALSE(faulty->enabled());
        EXPECT_EQ(count(sibling->label + ".Update"), 3) << "the rest of the object plays on";
        const std::vector<std::string> lines = engine::Log::takeRecent();
        const std::string expected = std::string("object 'crate' component 'Faulty': ") + handler +
                                     " failed: broken " + handler + "; component disabled";
        EXPECT_THAT(lines, testing::Contains(expected));
        // Update would throw in each of the three frames if the component stayed enabled; one
        // failure line shows it was not called again. The count needs the log emptied at the start
        // of the round.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("failed") != std::string::npos; }), 1);
        world->destroy(o);
        frames(1);
    }
}

const engine::ComponentRegistration<Faulty> faulty("Faulty");

} // namespace
