// The level scene, the round's prefabs and the layouts of levels 1 to 59, as the game ships them.

#include "tests/support/TempDirectory.h"
#include "tests/support/WorldFixture.h"

#include "config/GameConfig.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/Player.h"
#include "round/CatchCatalogue.h"
#include "round/ControllerApplication.h"
#include "round/GamePlayControl.h"
#include "round/GamePlayManager.h"
#include "round/Hook.h"
#include "round/MainCharater.h"
#include "round/ScoreBar.h"
#include "round/StarForGold.h"
#include "round/gold.h"
#include "round/gold_left.h"
#include "round/wagonController.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// How a level object sits in a layout: it finds out about the hook itself (a trigger), or it
// leaves where the layout put it.
struct Placement {
    // Compared with the collider's isTrigger; the default false means a solid collider.
    bool trigger = false;
    // A roaming object is spared the checks of screen, reach and overlap, since its starting place
    // does not tell where the hook will meet it.
    bool roams = false;
};
// Only the exceptions are listed. A name that is missing here keeps both defaults: solid, and
// staying where it was put.
const std::map<std::string, Placement> kPlacement{
    {"break", {.trigger = true}},     {"QuyBeo", {.trigger = true, .roams = true}},
    {"bat", {.roams = true}},         {"bat_diamond", {.roams = true}},
    {"quy_nam_cham", {.roams = true}},
};

// A level object as the game's catalogues have it: its tag from the layouts' catalogue, what a
// catch of it is worth on average without power-ups and whether it counts from the catch catalogue.
struct CatalogueEntry {
    // Holds "Untagged" where the layouts' catalogue has an empty text, so that it can be compared
    // directly with a game object's tag.
    std::string tag;
    int value = 0;
    // Taken from whether the tag has a value, not from the "counted" of the catch entry.
    bool counted = false;
    Placement placement;
};

// Maps each name a layout may place to its tag, which is empty for an object without one.
nlohmann::json levelObjects()
{
    std::ifstream in(std::string(HOOKSTONE_DATA_DIR) + "/resources/Levels/objects.json");
    return nlohmann::json::parse(in)["objects"];
}

// A bag pays the middle of its money one time in three; a jar holds one of its gems.
int averageValue(const CatchCatalogue& catalogue, const std::string& name, const std::string& tag)
{
    // A jar is settled before its own name or tag is looked up: the plain average of its gems,
    // each valued under the jar's tag. Gems of 100, 200 and 300 would make it 200. The division
    // needs at least one gem, which the loader sees to by dropping an empty jar.
    if (const std::vector<std::string>* gems = catalogue.jarHolds(name)) {
        int sum = 0;
        for (const std::string& gem : *gems) sum += averageValue(catalogue, gem, tag);
        return sum / static_cast<int>(gems->size());
    }
    const CatchCatalogue::Catch* byName = catalogue.catchNamed(name);
    const CatchCatalogue::Value* byTag = catalogue.valueOfTag(tag);
    // A tag without a value leaves only the money named in the catch entry itself, or 0 if there
    // is none.
    if (byTag == nullptr) return byName != nullptr ? byName->money.value_or(0) : 0;
    // Whole-number steps: a bag paying from 100 to 500 has its middle at 300 and, paid one time in
    // three, averages 100.
    if (byTag->kind == CatchCatalogue::Money::bag) return (catalogue.bagMoneyFrom + catalogue.bagMoneyTo) / 2 / 3;
    // A missing nugget amount counts as 0, so a gap in the catalogue lowers the layout's worth
    // instead of stopping the sum.
    const int nugget = byName != nullptr ? byName->nugget.value_or(0) : 0;
    // The money paid at the grab comes on top of what the tag pays on delivery, so both belong to
    // one catch.
    return byTag->moneyFor(byName, nugget).value_or(0) + (byName != nullptr ? byName->grabMoney : 0);
}

// Joins the two catalogues by name: the layouts' one decides which names exist, the catch
// catalogue what they are worth, and kPlacement how they sit. A catch that no layout can place
// therefore does not appear.
std::map<std::string, CatalogueEntry> readCatalogue()
{
    const CatchCatalogue catalogue = CatchCatalogue::load(std::string(HOOKSTONE_DATA_DIR) + "/resources/catch-catalogue.json");
    std::map<std::string, CatalogueEntry> entries;
    const nlohmann::json objects = levelObjects();
    for (const auto& [name, tag] : objects.items()) {
        CatalogueEntry e;
        // An object without a tag reports "Untagged", so the empty text is turned into that before
        // anything is looked up or compared.
        e.tag = tag.get<std::string>().empty() ? "Untagged" : tag.get<std::string>();
        e.value = averageValue(catalogue, name, e.tag);
        e.counted = catalogue.valueOfTag(e.tag) != nullptr;
        if (auto p = kPlacement.find(name); p != kPlacement.end()) e.placement = p->second;
        entries[name] = e;
    }
    return entries;
}

// Layout objects the hook never meets: the sky's clouds and the wizards' lightning balls.
const std::set<std::string> kScenery{"clound1", "clound2", "clound3", "clound4", "lightningBallBase",
                                     "lightningBallBaseLeft"};
// The files are read on the first call and the result is kept for the whole run, so the tests
// share one table that none of them can change.
const std::map<std::string, CatalogueEntry>& entries()
{
    static const std::map<std::string, CatalogueEntry> read = readCatalogue();
    return read;
}

// The layouts are numbered lv1 to lv59 without a gap, and the loops below load each of them.
constexpr int kLayouts = 59;
// Levels from 60 on play the layouts again; up to 81 their targets come from the table.
constexpr int kLastTableLevel = 81;

// Levels the thief devil walks into.
const std::set<int> kThiefLevels{4, 5, 9, 14, 21, 27, 32, 37, 44, 40, 42, 45, 46, 50, 53, 55, 57, 58, 59, 60};

// The money a level adds to the target before it. Level 1 has none before it, so its rise is the
// full 900. The level must be at least 1 and within the table, since the index is not checked.
std::int64_t targetRise(int level)
{
    const auto i = static_cast<std::size_t>(level - 1);
    return GameConfig::listTarget[i] - (level > 1 ? GameConfig::listTarget[i - 1] : 0);
}

int layoutOf(int level)
{
    // The number is what follows the last "lv" in the name, so "lv5" gives 5 whatever path stands
    // before it.
    const std::string name = GamePlayControl::LayoutName(level);
    return std::stoi(name.substr(name.rfind("lv") + 2));
}

// The shape the hook meets, in the world: a circle (size.y 0) or an upright box.
struct Footprint {
    glm::vec2 centre;
    // A height of 0 is the mark of a circle, and the functions below decide by it alone.
    glm::vec2 size; // box width and height, or (radius, 0)
};

// Looks for a circle first, then for a box. The offset and size are used as they come, with no
// rotation or scale applied here. An object with neither collider becomes a circle of radius 0,
// which is a point at its position.
Footprint footprintOf(engine::GameObject& o)
{
    const glm::vec3 at = o.transform().position();
    if (auto* c = o.getComponent<engine::CircleCollider2D>()) return {glm::vec2(at) + c->offset(), {c->radius(), 0.0f}};
    if (auto* b = o.getComponent<engine::BoxCollider2D>()) return {glm::vec2(at) + b->offset(), b->size()};
    return {glm::vec2(at), {0.0f, 0.0f}};
}

// How far the shape extends from its centre along each axis: a circle by its radius both ways, a
// box of 2 by 1 by 1 and 0.5.
glm::vec2 halfExtent(const Footprint& f) { return f.size.y == 0.0f ? glm::vec2(f.size.x) : f.size * 0.5f; }

// The comparisons are strict, so two shapes that just meet at their edges do not count as
// overlapping.
bool touch(const Footprint& a, const Footprint& b)
{
    const bool aRound = a.size.y == 0.0f;
    const bool bRound = b.size.y == 0.0f;
    if (aRound && bRound) return glm::distance(a.centre, b.centre) < a.size.x + b.size.x;
    if (!aRound && !bRound) {
        // The gap along each axis; the boxes overlap only if both are negative. Two boxes of 1 by
        // 1 that lie 0.8 apart sideways at the same height give -0.2 and -1, an overlap.
        const glm::vec2 gap = glm::abs(a.centre - b.centre) - halfExtent(a) - halfExtent(b);
        return gap.x < 0.0f && gap.y < 0.0f;
    }
    const Footprint& circle = aRound ? a : b;
    const Footprint& box = aRound ? b : a;
    // The point of the box closest to the circle's centre. For a box of 2 by 2 around the origin
    // and a circle at (1.5, 0) it is (1, 0), so a radius of 0.6 touches over the distance of 0.5.
    // A centre inside the box is its own nearest point, at distance 0.
    const glm::vec2 nearest = glm::clamp(circle.centre, box.centre - halfExtent(box), box.centre + halfExtent(box));
    return glm::distance(nearest, circle.centre) < circle.size.x;
}

// Objects with either component are tested along their whole circle and not just at the place the
// layout gives them.
bool circles(engine::GameObject& o) { return o.getComponent<gold>() != nullptr || o.getComponent<gold_left>() != nullptr; }

// Log lines that tell of content that could not be used.
bool isContentProblem(const std::string& line)
{
    // Plain pieces of text to be found anywhere in a line. If the wording of a logged message
    // changes, its mark has to change too, or the tests below would pass over the problem.
    for (const char* mark : {".json", ".tmj", "resource not found", "animator of object", "sprite '", "could not be loaded",
                             "no action", "sorting layer", "line of object", "PolygonCollider2D"}) {
        if (line.find(mark) != std::string::npos) return true;
    }
    return false;
}

// Takes the lines out of the log, so each call sees only what was logged since the one before.
// Lines that are no content problem are dropped as well.
std::vector<std::string> contentProblems()
{
    std::vector<std::string> found;
    for (const std::string& line : engine::Log::takeRecent()) {
        if (isContentProblem(line)) found.push_back(line);
    }
    return found;
}

// The reason for a failed lookup is discarded; callers name the object and the path in their own
// message.
bool spriteExists(const std::string& path)
{
    std::string problem;
    return engine::SpriteAsset::find(path, problem) != nullptr;
}

// Visits the object itself first and then each child with everything below it.
void forEachObject(engine::GameObject& root, const std::function<void(engine::GameObject&)>& visit)
{
    visit(root);
    for (engine::Transform* child : root.transform().children()) forEachObject(child->gameObject(), visit);
}

// Every picture an object tree shows, and every animator it runs, can be found.
void expectPicturesExist(engine::GameObject& root)
{
    forEachObject(root, [](engine::GameObject& o) {
        for (auto* r : o.getComponents<engine::SpriteRenderer>())
            EXPECT_TRUE(spriteExists(r->sprite)) << o.name() << ": sprite '" << r->sprite << "'";
        for (auto* i : o.getComponents<engine::Image>()) {
            // An image may go without a picture, while the sprite renderers above have to name one
            // that exists.
            if (i->sprite.empty()) continue;
            EXPECT_TRUE(spriteExists(i->sprite)) << o.name() << ": image '" << i->sprite << "'";
        }
        for (auto* a : o.getComponents<engine::Animator>())
            EXPECT_FALSE(a->currentStateName().empty()) << o.name() << ": animator '" << a->controller << "' did not load";
    });
}

// Runs the shipped scene, prefabs and layouts in a world of its own for each test, with
// preferences kept in a temporary folder.
class RoundContentTest : public WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        // The game's own content only: no test fixture may stand in for it.
        engine::Resources::setRoots({std::string(HOOKSTONE_DATA_DIR "/resources"),
                                     std::string(HOOKSTONE_GENERATED_DIR "/resources")});
        engine::Resources::setScenesFolder(std::string(HOOKSTONE_DATA_DIR "/scenes"));
        // A new database for each test, so no saved progress comes in from an earlier one or from
        // the player's own game.
        engine::PlayerPrefs::open(dir.file("prefs.sqlite"));
    }

    void TearDown() override
    {
        WorldFixture::TearDown();
        // Closed here because the folder holding the database goes away with the fixture, after
        // TearDown has run.
        engine::PlayerPrefs::close();
    }

    // The level scene on `level`, after its first frame; the problems logged while loading it.
    std::vector<std::string> loadLevel(int level)
    {
        // Level and target are set before the scene loads, so that the round starts with them. The
        // level indexes the table and must lie between 1 and its size.
        Player::LevelCurent = level;
        Player::scoreTargetEndless = GameConfig::listTarget[static_cast<std::size_t>(level - 1)];
        // Drops what was logged before, so that the result tells of this load alone.
        engine::Log::takeRecent();
        world->loadSceneNow("NewGamePlay");
        frames(1);
        return contentProblems();
    }

    // The objects the level's layout placed.
    std::vector<engine::GameObject*> layoutObjects(int level)
    {
        std::vector<engine::GameObject*> found;
        // The layout is looked up as an instance named after the level, such as "lv3(Clone)". A
        // level that plays another level's layout, as 60 does with lv5, finds nothing and gets an
        // empty list. Only the direct children are returned.
        engine::GameObject* layout = world->find("lv" + std::to_string(level) + "(Clone)");
        if (layout == nullptr) return found;
        for (engine::Transform* child : layout->transform().children()) found.push_back(&child->gameObject());
        return found;
    }

    // Declared in the fixture so that the folder outlasts the open preferences database.
    TempDirectory dir;
};

TEST_F(RoundContentTest, EveryLayoutPlacesCountedCatalogueObjectsWithinTheHooksReach)
{
    for (int level = 1; level <= kLayouts; ++level) {
        SCOPED_TRACE("lv" + std::to_string(level));
        // The extension is part of the search text, so "lv1.tmj" does not match a line about
        // "lv11.tmj".
        const std::string file = "lv" + std::to_string(level) + ".tmj";
        std::vector<std::string> aboutThisLayout;
        for (const std::string& line : loadLevel(level))
            if (line.find(file) != std::string::npos) aboutThisLayout.push_back(line);
        // Compared with an empty list, and not just tested for emptiness, so that a failure prints
        // the lines themselves.
        EXPECT_EQ(aboutThisLayout, std::vector<std::string>{});
        const std::vector<engine::GameObject*> objects = layoutObjects(level);
        ASSERT_FALSE(objects.empty());
        // Every valuable counts toward clearing the level, or it would end with valuables left.
        const auto counted = std::count_if(objects.begin(), objects.end(), [](engine::GameObject* o) {
            if (kScenery.count(o->name()) != 0) return false;
            auto entry = entries().find(o->name());
            // A name missing from the catalogue is taken as counted here; the loop over the
            // objects below reports it by name.
            return entry == entries().end() || entry->second.counted;
        });
        // The game's own count, made while the level started, has to match the one derived from
        // the catalogues.
        EXPECT_EQ(GamePlayControl::countItems, static_cast<int>(counted));

        // The hook swings about the cart, turns back where its quaternion's z reaches 0.55
        // and runs out 3.7 units from where it hangs.
        const glm::vec3 pivot = wagonController::Instance->transform().position();
        // Measured in the running scene, so moving the cart or the hook there moves the limit with
        // it.
        const float hangs = glm::distance(world->find("hook")->transform().position(), pivot);
        const float reach = hangs + wagonController::reach;
        // For a turn about z the quaternion's z is the sine of half the angle. The arcsine of 0.55
        // is about 33.4 degrees, so the hook swings about 66.7 degrees to each side.
        const float swing = glm::degrees(2.0f * std::asin(0.55f));
        auto withinReach = [&](glm::vec2 at) {
            const glm::vec2 fromPivot(at.x - pivot.x, at.y - pivot.y);
            // The angle is measured from straight down: directly below the pivot it is 0, one unit
            // aside and one below it is 45 degrees. A point above the pivot comes out beyond 90
            // and fails.
            return glm::length(fromPivot) <= reach && glm::degrees(std::atan2(std::abs(fromPivot.x), -fromPivot.y)) <= swing;
        };
        // After an explosion levels 46 to 60 look at the field from 0.13 higher up; level 60 plays lv5.
        const bool raisedView = (level >= 46 && level <= 60) || layoutOf(60) == level;
        // With the raised view the lower edge lies at -2.27 instead of -2.4, so an object near the
        // bottom has to sit higher to stay visible. The layout of level 60 is held to this
        // stricter edge too, although its own number is below 46.
        const float bottom = raisedView ? -2.4f + 0.13f : -2.4f;
        std::vector<std::pair<engine::GameObject*, Footprint>> lying;
        for (engine::GameObject* o : objects) {
            SCOPED_TRACE(o->name());
            if (kScenery.count(o->name()) != 0) {
                EXPECT_EQ(o->getComponent<engine::Collider2D>(), nullptr) << "scenery the hook would meet";
                continue;
            }
            auto entry = entries().find(o->name());
            // Ends the test here, because the checks below read the entry.
            ASSERT_NE(entry, entries().end()) << "not in the catalogue";
            EXPECT_EQ(o->tag(), entry->second.tag);
            const auto* collider = o->getComponent<engine::Collider2D>();
            ASSERT_NE(collider, nullptr);
            EXPECT_EQ(collider->isTrigger(), entry->second.placement.trigger) << "a trigger where the hook needs a solid, or back";
            // Holds both ways: an object with "gold" in its name has the component, and one
            // without must not have it.
            EXPECT_EQ(o->getComponent<StarForGold>() != nullptr, o->name().find("gold") != std::string::npos);

            // Tag, collider and trigger have been checked by now; what follows is only about the
            // place.
            if (entry->second.placement.roams) continue;
            const Footprint f = footprintOf(*o);
            const glm::vec2 half = halfExtent(f);
            // The whole shape has to fit between -4 and 4: a centre at 3.8 with a half width of
            // 0.3 reaches 4.1 and fails.
            EXPECT_LT(std::abs(f.centre.x) + half.x, 4.0f) << "off the screen";
            EXPECT_GT(f.centre.y - half.y, bottom) << "below the screen";
            if (circles(*o)) {
                // A guarded treasure goes round the wizard's ball: all of its circle is in reach.
                engine::GameObject* ball = world->find("lightningBallBase");
                // With two wizards in a level each treasure has its own ball. A gold_left goes
                // round the left one if there is one, otherwise round the same ball as the others.
                if (o->getComponent<gold_left>() && world->find("lightningBallBaseLeft")) ball = world->find("lightningBallBaseLeft");
                ASSERT_NE(ball, nullptr) << "a guarded treasure without a ball";
                const glm::vec2 centre(ball->transform().position());
                // The radius is the distance at which the layout put the treasure, so moving
                // either the ball or the treasure changes the circle.
                const float radius = glm::distance(centre, f.centre);
                // Samples the circle every 30 degrees. At each step the centre must be in reach
                // and the lower edge of the shape above the bottom of the screen.
                for (int k = 0; k < 12; ++k) {
                    const float a = glm::two_pi<float>() * static_cast<float>(k) / 12.0f;
                    EXPECT_TRUE(withinReach(centre + radius * glm::vec2(std::cos(a), std::sin(a)))) << "circles out of reach";
                    EXPECT_GT(centre.y + radius * std::sin(a) - half.y, bottom) << "circles below the screen";
                }
                // A circling treasure is not compared with the others, as it does not stay where
                // it is measured.
                continue;
            }
            EXPECT_TRUE(withinReach(f.centre)) << "out of the hook's reach at " << f.centre.x << ", " << f.centre.y;
            lying.emplace_back(o, f);
        }
        // Nothing that stays put lies on top of something else.
        for (std::size_t i = 0; i < lying.size(); ++i)
            for (std::size_t j = i + 1; j < lying.size(); ++j)
                EXPECT_FALSE(touch(lying[i].second, lying[j].second))
                    << lying[i].first->name() << " at " << lying[i].second.centre.x << ", " << lying[i].second.centre.y
                    << " overlaps " << lying[j].first->name() << " at " << lying[j].second.centre.x << ", "
                    << lying[j].second.centre.y;
    }
}

TEST_F(RoundContentTest, EveryLayoutIsWorthClearlyMoreThanEachLevelPlayingItAsks)
{
    // Each layout is loaded and summed once, then compared with each level that plays it.
    std::map<int, int> worth;
    for (int layout = 1; layout <= kLayouts; ++layout) {
        loadLevel(layout);
        int total = 0;
        for (engine::GameObject* o : layoutObjects(layout)) {
            auto entry = entries().find(o->name());
            // A name missing from the catalogue adds nothing, which can only make the check below
            // harder to pass.
            if (entry != entries().end()) total += entry->second.value;
        }
        worth[layout] = total;
    }
    // The money is carried over, so a level asks for the rise of the target; the levels from 60
    // on play the same layouts for other rises.
    for (int level = 1; level <= kLastTableLevel; ++level) {
        const int layout = layoutOf(level);
        SCOPED_TRACE("level " + std::to_string(level) + " on lv" + std::to_string(layout));
        const std::int64_t asked = targetRise(level);
        // The margin of 1.3 leaves room for misses: level 1 asks for 900, so lv1 has to hold about
        // 1170. A layout number that was not summed reads as 0 and fails here.
        EXPECT_GE(worth[layout], 1.3 * static_cast<double>(asked)) << "worth " << worth[layout] << " for a rise of " << asked;
    }
}

TEST_F(RoundContentTest, TheAngelHasAHeartToWinInEveryLevelAThiefWalksInto)
{
    // From level 6 the angel is there to shoot thieves, once the heart has been brought up to it.
    for (int level : kThiefLevels) {
        // Leaves out 4 and 5, which come before the angel, and 60, which has no layout of its own
        // to look into.
        if (level < 6 || level > kLayouts) continue;
        SCOPED_TRACE("lv" + std::to_string(level));
        loadLevel(level);
        const auto objects = layoutObjects(level);
        EXPECT_TRUE(std::any_of(objects.begin(), objects.end(), [](engine::GameObject* o) { return o->name() == "angelItem"; }));
    }
}

TEST_F(RoundContentTest, TheLayoutCatalogueAgreesWithThePrefabs)
{
    const nlohmann::json objects = levelObjects();
    for (const auto& [name, tag] : objects.items()) {
        SCOPED_TRACE(name);
        const bool scenery = kScenery.count(name) != 0;
        if (scenery) {
            EXPECT_EQ(tag.get<std::string>(), "") << "scenery is not valued";
        }
        // A layout object left without a class keeps its prefab's tag, so the two must agree.
        engine::GameObject* o = world->instantiate("prefabs/" + name, glm::vec3(0.0f));
        // Stops at a prefab that does not load, since its tag is read next.
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->tag(), tag.get<std::string>().empty() ? "Untagged" : tag.get<std::string>());
    }
    // The two tables at the top are written by hand. A misspelt name in them would match no object
    // and quietly leave the real one under the ordinary rules.
    for (const std::string& name : kScenery) EXPECT_EQ(entries().count(name), 1u) << name << " missing from the catalogue";
    for (const auto& [name, placement] : kPlacement) EXPECT_EQ(entries().count(name), 1u) << name << " missing from the catalogue";
}

TEST_F(RoundContentTest, TheLevelSceneHoldsWhatTheCodeLooksUp)
{
    // Unlike the test of the layouts, this one accepts no content problem at all, whichever file
    // it comes from.
    EXPECT_EQ(loadLevel(1), std::vector<std::string>{});
    for (const char* name : {"BG", "bgCenter", "gCenterr", "Main Camera", "AudioManager"})
        EXPECT_NE(world->find(name), nullptr) << name;

    engine::GameObject* hook = world->find("hook");
    ASSERT_NE(hook, nullptr);
    // The shared pointer has to be the hook of this scene; the checks below go through it.
    EXPECT_EQ(Hook::Instance, hook->getComponent<Hook>());
    ASSERT_NE(hook->getComponent<engine::Collider2D>(), nullptr);
    EXPECT_TRUE(hook->getComponent<engine::Collider2D>()->isTrigger()) << "the hook collides only once launched";
    EXPECT_TRUE(spriteExists(Hook::Instance->hookDraged));
    EXPECT_TRUE(spriteExists(Hook::Instance->hookIdle));

    ASSERT_NE(wagonController::Instance, nullptr);
    ASSERT_NE(wagonController::Instance->animator.get(), nullptr);
    // The animator must sit on the object tagged "man", not merely exist.
    EXPECT_TRUE(wagonController::Instance->animator->gameObject().compareTag("man"));
    EXPECT_NE(world->findObjectOfType<MainCharater>(), nullptr);
    auto* frame = world->findObjectOfType<ControllerApplication>();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(spriteExists(frame->HelpLeft.normal));
    EXPECT_TRUE(spriteExists(frame->HelpRight.normal));

    GamePlayControl* control = GamePlayControl::Instance();
    ASSERT_NE(control, nullptr);
    // This and the next check stop the test, because the labels below are read through both
    // pointers.
    ASSERT_NE(control->gamePlayManager.get(), nullptr);
    ASSERT_NE(control->scoreBar.get(), nullptr);
    const GamePlayManager& hud = *control->gamePlayManager;
    for (const auto* label : {hud.txtLevel.get(), hud.txtScoreCurent.get(), hud.txtScoreDis.get(), hud.txtTime.get(),
                              hud.txtNumBoom.get(), control->scoreBar->txtScoreCurent.get(),
                              control->scoreBar->txtScoreDis.get()})
        EXPECT_NE(label, nullptr);
    EXPECT_NE(hud.canvas.get(), nullptr);
    EXPECT_NE(hud.objBoom.get(), nullptr);
    EXPECT_NE(hud.objMagnet.get(), nullptr);
    ASSERT_NE(control->scoreBar->slider.get(), nullptr);
    // The level's own numbers reach the display.
    EXPECT_EQ(hud.txtLevel->text(), "Lv.1");
    // Still the full minute after the single frame that loadLevel runs.
    EXPECT_EQ(hud.txtTime->text(), "60");
    // The first target of the table, which loadLevel put into Player::scoreTargetEndless before
    // the scene loaded.
    EXPECT_EQ(control->scoreBar->txtScoreDis->text(), "900");

    for (engine::GameObject* root : world->activeObjects()) {
        // Children are skipped because expectPicturesExist goes down from each root by itself;
        // otherwise they would be checked again at each level.
        if (root->transform().parent() != nullptr) continue;
        expectPicturesExist(*root);
    }
    // Every button calls an action that its target answers.
    for (auto* button : world->findObjectsOfType<engine::Button>()) {
        // A button names its action as text, so a renamed method shows up only here. One component
        // of the target that knows the action is enough.
        bool answered = false;
        for (const auto& c : button->targetObject().components())
            answered = answered || engine::ComponentRegistry::hasAction(*c, button->action);
        EXPECT_TRUE(answered) << button->gameObject().name() << ": " << button->action;
    }
}

TEST_F(RoundContentTest, AThrowStraightDownBringsUpWhatLiesBelow)
{
    loadLevel(3);
    frames(60);
    engine::GameObject* hook = world->find("hook");
    const glm::vec3 pivot = wagonController::Instance->transform().position();
    // Puts the hook straight below the pivot at the distance it already has, so the rope keeps its
    // length and only the direction changes.
    hook->transform().setPosition(pivot - glm::vec3(0, glm::distance(hook->transform().position(), pivot), 0));
    // glm takes w first, so this is no rotation: the hook points straight down.
    hook->transform().setRotation(glm::quat(1, 0, 0, 0));
    const int before = GamePlayControl::countItems;
    engine::Input::press({0, -1});
    // The press is held for one frame, so that the round has a chance to see it before the
    // release.
    frames(1);
    engine::Input::release();
    // Out and back with whatever it caught, at the slowest reel well under the level's minute.
    for (int i = 0; i < 60 * 30 && Player::ScoreNew == 0; ++i) frames(1);
    // The wait above ends at the first money or after 1800 frames. Exactly one item must be gone
    // by then, and the next line tells a delivery from a wait that ran out.
    EXPECT_EQ(GamePlayControl::countItems, before - 1);
    EXPECT_GT(Player::ScoreNew, 0);
    EXPECT_EQ(contentProblems(), std::vector<std::string>{});
}

TEST_F(RoundContentTest, EveryRoundResourceLoadsAsItsOwnNamedObject)
{
    std::vector<std::string> resources;
    for (const auto& [name, entry] : entries()) {
        // Scenery is left out here because its six prefabs are named in the list further down.
        if (kScenery.count(name) == 0) resources.push_back("prefabs/" + name);
    }
    for (const char* other : {"prefabs/man", "prefabs/manWalk", "prefabs/ItemManager", "prefabs/star1", "prefabs/star2",
                              "prefabs/effectGoldBig", "prefabs/effectGoldNormal", "prefabs/effectGoldSmall",
                              "prefabs/effectGoldGemLove", "prefabs/effectGoldGemGreen", "prefabs/effectGoldGemPink",
                              "prefabs/effectGoldGem", "prefabs/bum", "bad", "combo", "great", "perfect"})
        resources.push_back(other);
    // The thief, the angel, the magnet devil, the wizards, their tips and the sky.
    for (const char* other : {"QuyAnTrom", "iceBallBase", "gold_an_trom", "thienthan", "angelItemZoom",
                              "Particles/holyExplosionBase", "Particles/pointOfInterestBase", "tipQuyAnTrom", "tipTraiTim",
                              "tipThienThan", "tipQuyNamCham", "tipPhuThuy", "prefabs/angelItem", "prefabs/quy_nam_cham",
                              "prefabs/Dark_Wizard", "prefabs/Dark_WizardLeft", "prefabs/lightningBallBase",
                              "prefabs/lightningBallBaseLeft", "prefabs/DW/pink-gem", "prefabs/DW/green-gem",
                              "prefabs/DW/small-gold_DW", "prefabs/DWLeft/small-gold_DW", "prefabs/clound1", "prefabs/clound2",
                              "prefabs/clound3", "prefabs/clound4"})
        resources.push_back(other);

    for (const std::string& resource : resources) {
        SCOPED_TRACE(resource);
        engine::GameObject* o = world->instantiate(resource, glm::vec3(0.0f));
        ASSERT_NE(o, nullptr);
        // The name is what follows the last slash: "prefabs/DW/pink-gem" becomes
        // "pink-gem(Clone)". Without a slash rfind returns npos, and adding 1 wraps round to 0, so
        // "bad" is kept whole and becomes "bad(Clone)".
        EXPECT_EQ(o->name(), resource.substr(resource.rfind('/') + 1) + "(Clone)");
        expectPicturesExist(*o);
        // Empties the log on each pass, so that a problem is reported under the resource that
        // caused it.
        EXPECT_EQ(contentProblems(), std::vector<std::string>{});
    }
    engine::GameObject* bum = world->instantiate("prefabs/bum", glm::vec3(0.0f));
    for (const char* part : {"exp1", "exp2", "exp3"}) {
        // Finds the three parts by name below the explosion; each needs a collider of its own, and
        // it has to be a trigger.
        engine::Transform* t = bum->transform().find(part);
        ASSERT_NE(t, nullptr) << part;
        ASSERT_NE(t->gameObject().getComponent<engine::Collider2D>(), nullptr) << part;
        EXPECT_TRUE(t->gameObject().getComponent<engine::Collider2D>()->isTrigger()) << part;
    }
}

TEST_F(RoundContentTest, TheAnimationsHaveTheStatesAndSwitchesTheCodeUses)
{
    // What the code asks of one animation by name. An empty list asks for nothing by name, but the
    // file must still load and its frames must exist.
    struct Expected {
        const char* resource;
        std::vector<const char*> parameters;
        std::vector<const char*> states;
    };
    const Expected expected[] = {
        {"animations/miner", {"isDragGold", "isDragStone", "isIdle"}, {"crazy", "sad", "van_noi_cong", "NemNC"}},
        {"animations/manWalk", {}, {}},
        {"animations/bat", {"isFly"}, {}},
        {"animations/bat_diamond", {"isFly"}, {}},
        {"animations/QuyBeo", {"isEat"}, {"QuyBeoChet"}},
        {"animations/break", {}, {"break", "breakIdle"}},
        {"animations/bat_bom", {}, {}},
        {"animations/QuyAnTrom", {}, {"QuyAnTromVang", "QuyBeoChet"}},
        {"animations/quy_nam_cham", {}, {"QNC_Hut"}},
        {"animations/Dark_Wizard", {}, {"DW_Angry", "NemMin"}},
        {"animations/Dark_WizardLeft", {}, {"DW_Angry_Left", "NemMin"}},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.resource);
        std::string problem;
        auto controller = engine::AnimatorController::load(engine::Resources::find(e.resource, ".anim.json"), problem);
        // Stops the test with the loader's reason, since the controller is read right below.
        ASSERT_NE(controller, nullptr) << problem;
        for (const char* p : e.parameters) EXPECT_EQ(controller->parameters.count(p), 1u) << p;
        // A negative index means there is no state of that name.
        for (const char* s : e.states) EXPECT_GE(controller->stateIndex(s), 0) << s;
        // Goes through all states of the file, not only those listed above: each needs at least
        // one frame, and each frame a picture that can be found.
        for (const engine::AnimationState& state : controller->states) {
            EXPECT_FALSE(state.frames.empty()) << state.name;
            for (const std::string& frame : state.frames) EXPECT_TRUE(spriteExists(frame)) << state.name << ": " << frame;
        }
    }
}

} // namespace
