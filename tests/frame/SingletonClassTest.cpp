/*
 * Tests how a singleton component is found, registered and given up, using two subclasses that
 * differ only in their creation handler. With the base handler the first component registers and
 * later ones remove themselves; without it nothing registers early, and Instance() has to find a
 * component in the world. The instance is static state per subclass, so it would outlive a test's
 * world and is reset in SetUp().
 */
#include "frame/SingletonClass.h"

#include "tests/support/WorldFixture.h"

using engine::GameObject;

namespace {

// Keeps the base creation handler: duplicates remove themselves.
class Keeper : public SingletonClass<Keeper> {};

// Has a creation handler of its own that skips the base one, so nothing registers early.
class Bystander : public SingletonClass<Bystander> {
public:
    void Awake() override {}
};

class SingletonClassTest : public WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        SingletonClass<Keeper>::resetInstance();
        SingletonClass<Bystander>::resetInstance();
    }

    template <class T>
    T* spawn(const std::string& name)
    {
        GameObject* object = world->createObject(name);
        T* component = object->addComponent<T>();
        // Runs the creation handler, where a Keeper registers or removes its object as a
        // duplicate. The pointer returned for a duplicate is therefore good only until the next
        // frame.
        world->awaken(*object);
        return component;
    }
};

TEST_F(SingletonClassTest, InstanceFindsTheActiveComponentAndNeverMakesOne)
{
    EXPECT_EQ(Bystander::Instance(), nullptr);
    EXPECT_TRUE(world->objects().empty());

    GameObject* hidden = world->createObject("hidden");
    hidden->addComponent<Bystander>();
    hidden->setActive(false);
    EXPECT_EQ(Bystander::Instance(), nullptr) << "an inactive component is not found";

    Bystander* shown = spawn<Bystander>("shown");
    EXPECT_EQ(Bystander::Instance(), shown);
}

TEST_F(SingletonClassTest, TheInstanceIsForgottenWhenDestroyed)
{
    Keeper* first = spawn<Keeper>("first");
    ASSERT_EQ(Keeper::Instance(), first);
    // Destruction is completed by the frame that follows, so the instance is checked only after
    // it.
    world->destroy(&first->gameObject());
    frames(1);
    EXPECT_EQ(Keeper::Instance(), nullptr);

    Keeper* next = spawn<Keeper>("next");
    EXPECT_EQ(Keeper::Instance(), next);
}

TEST_F(SingletonClassTest, ASecondComponentRemovesItsObjectAndTheFirstStays)
{
    Keeper* first = spawn<Keeper>("first");
    spawn<Keeper>("second");
    frames(1);

    EXPECT_EQ(world->find("second"), nullptr);
    ASSERT_NE(world->find("first"), nullptr);
    EXPECT_EQ(Keeper::Instance(), first) << "the duplicate's destruction must not empty the instance";
}

TEST_F(SingletonClassTest, ASubclassThatSkipsTheCreationHandlerKeepsBoth)
{
    Bystander* first = spawn<Bystander>("first");
    spawn<Bystander>("second");
    frames(1);

    EXPECT_NE(world->find("second"), nullptr);
    EXPECT_EQ(Bystander::Instance(), first);
}

TEST_F(SingletonClassTest, ListInstanceIsFoundOnceAndKept)
{
    // An empty answer is not kept: this call finds nothing, yet a later one finds a and b. Once
    // filled, the list stays as it is, so c is missing from it.
    EXPECT_TRUE(Bystander::ListInstance().empty());
    Bystander* a = spawn<Bystander>("a");
    Bystander* b = spawn<Bystander>("b");
    ASSERT_EQ(Bystander::ListInstance().size(), 2u);
    EXPECT_EQ(Bystander::ListInstance()[0], a);
    EXPECT_EQ(Bystander::ListInstance()[1], b);

    spawn<Bystander>("c");
    EXPECT_EQ(Bystander::ListInstance().size(), 2u);
}

} // namespace
