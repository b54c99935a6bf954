/*
 * Instantiates a map made in Tiled as if it were a prefab and checks what its objects turn into:
 * copies with name, tag, position and turn, or a line in the log where an object can't be used.
 * Both tests read the same layout, which holds good and bad objects.
 */
#include "tests/support/WorldFixture.h"

#include <glm/gtc/epsilon.hpp>

namespace {

class TiledLayoutTest : public WorldFixture {};

TEST_F(TiledLayoutTest, ObjectsBecomePrefabCopiesPlacedInTheWorld)
{
    engine::GameObject* level = world->instantiate("test/layout", {0, 0, 0});
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->name(), "layout(Clone)");

    engine::GameObject* box = world->find("box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->tag(), "crate");
    // The rectangle's centre (400, 340) in map pixels is one unit below the origin.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(box->transform().position(), glm::vec3(0, -1, 0), 1e-5f)));

    engine::GameObject* spare = world->find("spare");
    ASSERT_NE(spare, nullptr) << "the prefab property names another prefab";
    EXPECT_EQ(spare->tag(), "old-crate");
    EXPECT_TRUE(glm::all(glm::epsilonEqual(spare->transform().position(), glm::vec3(-4, 2.4f, 0), 1e-5f)));
    // A quarter turn clockwise is -90 degrees, read back as 270.
    EXPECT_NEAR(spare->transform().eulerAngles().z, 270.0f, 1e-3f) << "Tiled turns clockwise";
}

TEST_F(TiledLayoutTest, ProblemsNameTheFileAndTheLevelStillLoads)
{
    ASSERT_NE(world->instantiate("test/layout", {0, 0, 0}), nullptr);
    std::vector<std::string> lines = engine::Log::takeRecent();
    auto has = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("layout.tmj: layer 1: an object without a name is skipped (id 3)"));
    EXPECT_TRUE(has("layout.tmj: object 4 'ghost': no prefab 'prefabs/ghost'; skipped"));
    // Only 'box' counts: 'spare' carries another tag, and the two skipped objects leave nothing
    // behind with this one.
    EXPECT_EQ(world->countWithTag("crate"), 1);
}

} // namespace
