#include "tests/support/WorldFixture.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace {

// A small family of components, and a trait some of them also carry.
struct Reachable {
    virtual ~Reachable() = default;
};
class Base : public engine::Component {};
class Middle : public Base {};
class Leaf : public Middle, public Reachable {};
class Stranger : public engine::Component, public Reachable {};

class ComponentLookupTest : public WorldFixture {
protected:
    template <class T>
    engine::GameObject* holding(const std::string& name)
    {
        engine::GameObject* o = world->createObject(name);
        o->addComponent<T>();
        world->awaken(*o);
        return o;
    }
};

// The answer for a class is kept per queried type: asking for a derived type of an object that
// isn't one, or for a base first, must not change what other queries see.
TEST_F(ComponentLookupTest, TypeQueriesSeeEachClassAndItsBases)
{
    engine::GameObject* middle = holding<Middle>("middle");
    engine::GameObject* leaf = holding<Leaf>("leaf");
    engine::GameObject* stranger = holding<Stranger>("stranger");
    leaf->addComponent<Base>();

    struct Case {
        engine::GameObject* object;
        bool base, middle, leaf, stranger, reachable;
    };
    const Case cases[] = {
        {middle, true, true, false, false, false},
        {leaf, true, true, true, false, true},
        {stranger, false, false, false, true, true},
    };
    // Twice: the second round reads the answers the first one filled in.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.object->name() + " round " + std::to_string(round));
            EXPECT_EQ(c.object->getComponent<Leaf>() != nullptr, c.leaf);
            EXPECT_EQ(c.object->getComponent<Middle>() != nullptr, c.middle);
            EXPECT_EQ(c.object->getComponent<Base>() != nullptr, c.base);
            EXPECT_EQ(c.object->getComponent<Stranger>() != nullptr, c.stranger);
            EXPECT_EQ(c.object->getComponent<Reachable>() != nullptr, c.reachable);
        }
    }
    // The first match in the object's own order, at the address of the derived object.
    Leaf* own = leaf->getComponent<Leaf>();
    EXPECT_EQ(leaf->getComponent<Base>(), static_cast<Base*>(own));
    EXPECT_EQ(leaf->getComponent<Reachable>(), static_cast<Reachable*>(own));
    EXPECT_EQ(leaf->getComponents<Base>().size(), 2u);

    const std::vector<Base*> bases = world->findObjectsOfType<Base>();
    ASSERT_EQ(bases.size(), 3u);
    EXPECT_EQ(bases[0], middle->getComponent<Base>());
    EXPECT_EQ(bases[1], static_cast<Base*>(own));
    EXPECT_EQ(world->findObjectsOfType<Middle>().size(), 2u);
    EXPECT_EQ(world->findObjectOfType<Stranger>(), stranger->getComponent<Stranger>());
}

} // namespace
