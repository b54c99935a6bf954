// A layout that breaks the game's catalogue of level objects: each mistake is named with the
// file and the object, and the rest of the level still loads.

#include "tests/support/WorldFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class LayoutCatalogueTest : public WorldFixture {};

TEST_F(LayoutCatalogueTest, AnObjectTheCatalogueDoesNotAllowIsReportedAndLeftOut)
{
    // The fixture lies beside the game's layouts, so the game's own catalogue judges it.
    engine::GameObject* level = world->instantiate("Levels/lvbroken", {0, 0, 0});
    ASSERT_NE(level, nullptr);
    const std::vector<std::string> lines = engine::Log::takeRecent();
    auto logged = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    const char* expected[] = {
        "lvbroken.tmj: object 2 'big-gld': not a level object (no such name in the catalogue); skipped",
        "lvbroken.tmj: object 3 'gem2': class 'diamnd' where 'gem2' takes 'diamond'; skipped",
        "lvbroken.tmj: object 4 'small-stone': class '' where 'small-stone' takes 'small-stone'; skipped",
        "lvbroken.tmj: object 5 'QuyBeo': class 'big-gold' where 'QuyBeo' takes none; skipped",
        "lvbroken.tmj: object 6 'pink-gem': no prefab 'prefabs/DW/pinkgem'; skipped",
        "lvbroken.tmj: object 7 'normal-gold': field x: expected a number, found \"450\"; skipped",
    };
    for (const char* line : expected) EXPECT_TRUE(logged(line)) << line;

    std::vector<std::string> placed;
    for (engine::Transform* child : level->transform().children()) placed.push_back(child->gameObject().name());
    EXPECT_EQ(placed, (std::vector<std::string>{"big-gold", "gem_love"}));
    EXPECT_EQ(world->countWithTag("big-gold"), 1);
    EXPECT_EQ(world->countWithTag("diamond"), 1);
}

} // namespace
