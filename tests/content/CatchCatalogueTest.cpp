// The catch catalogue: one file that the round, the autoplayer and the level tool all read,
// and what its loader says about a broken one.

#include "tests/round/RoundFixture.h"

#include "app/autoplay/CatchValue.h"
#include "round/CatchCatalogue.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>

namespace {

const std::string kCatalogueFile = std::string(HOOKSTONE_DATA_DIR) + "/resources/catch-catalogue.json";

// A file that cannot be opened reads as empty input, on which parse throws, so the test fails
// there instead of going on with an empty document.
nlohmann::json readJson(const std::string& file)
{
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// What the level tool says a layout is worth, read with the given catch catalogue.
long layoutToolWorth(int layout, const std::string& catalogue)
{
    // The tool's error output is joined to its normal output, so that a failure below can show
    // what went wrong.
    const std::string command = "python3 " + std::string(HOOKSTONE_DATA_DIR) + "/../tools/levels/layouts.py check " +
                                std::to_string(layout) + " --catalogue " + catalogue + " 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        // A line longer than the buffer arrives in several pieces, which are simply joined again.
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
        pclose(pipe);
    }
    std::smatch found;
    // The first "worth" followed by digits is the answer. Without one a failure is recorded, but
    // the caller goes on with -1.
    if (!std::regex_search(output, found, std::regex("worth (\\d+)"))) {
        ADD_FAILURE() << "the level tool said: " << output;
        return -1;
    }
    return std::stol(found[1]);
}

// Counts the objects of exactly this name in the layout's top-level layers; a layer without
// objects adds nothing.
int countNamed(const std::string& layoutFile, const std::string& name)
{
    int n = 0;
    const nlohmann::json layout = readJson(layoutFile);
    for (const auto& layer : layout["layers"])
        for (const auto& o : layer.value("objects", nlohmann::json::array())) n += o.value("name", "") == name ? 1 : 0;
    return n;
}

class CatchCatalogueTest : public RoundFixture {};

TEST_F(CatchCatalogueTest, OneChangedEntryChangesTheRoundTheBotAndTheLevelToolTogether)
{
    // A copy of the game's catalogue in which a "gem2" is worth 1000 more.
    TempDirectory content;
    std::filesystem::create_directories(content.path() / "resources");
    nlohmann::json changed = readJson(kCatalogueFile);
    // Derived from the shipped price, so the test still holds after the price of a "gem2" is
    // changed.
    const int worth = changed["catches"]["gem2"]["money"].get<int>() + 1000;
    changed["catches"]["gem2"]["money"] = worth;
    const std::string copy = content.file("resources/catch-catalogue.json");
    // The unnamed stream is closed at the end of this statement, so the copy is complete on disk
    // before the round or the tool reads it.
    std::ofstream(copy) << changed.dump(2);
    // Has to come before the level is loaded, since the round is expected to credit the price in
    // the copy.
    engine::Resources::addContentFolder(content.path().string());

    // The round credits it.
    loadLevel();
    engine::GameObject* gem = item("gem2", "diamond", {0.0f, 0.8f});
    step(1.05);
    // The bot values it so.
    EXPECT_EQ(CatchValue::worth(*gem), worth);
    launchStraightDown();
    // Waits for the first money only, at most 10 seconds; the next line then compares the amount.
    ASSERT_TRUE(stepUntil([] { return Player::ScoreNew > 0; }, 10.0));
    EXPECT_EQ(Player::ScoreNew, worth);

    // The level tool counts it into every layout holding one.
    const std::string lv3 = std::string(HOOKSTONE_DATA_DIR) + "/resources/Levels/lv3.tmj";
    ASSERT_GT(countNamed(lv3, "gem2"), 0) << "pick a layout with a gem2";
    // The two runs differ only in the price of "gem2", so everything else in the layout cancels
    // out: two of them would make a difference of 2000.
    EXPECT_EQ(layoutToolWorth(3, copy) - layoutToolWorth(3, kCatalogueFile), 1000L * countNamed(lv3, "gem2"));
}

TEST_F(CatchCatalogueTest, ABrokenEntryIsNamedWithTheFileAndLeftOutAndTheRestIsUsed)
{
    // One mistake: the entry put in place of section.name, and the text the loader has to log for
    // it after the file's name.
    struct Case {
        const char* section;
        const char* name;
        nlohmann::json entry;
        const char* logged;
    };
    // In these braces a list made up of pairs that each start with a string becomes a JSON object
    // and another list an array: {{"money", 2.5}} is an object, {0} an array of one number. The
    // empty jar is spelled out as array() because empty braces would give null.
    const Case cases[] = {
        {"catches", "gem2", {{"counted", true}, {"hang", {0}}}, "catches.gem2: hang must be [x, y]"},
        {"catches", "bone", {{"hang", {0, -0.2}}}, "catches.bone: needs \"counted\""},
        {"catches", "bat", {{"counted", true}, {"hang", {0, -0.1}}, {"conted", false}}, "catches.bat: unknown key 'conted'"},
        {"catches", "big-gold", {{"counted", true}, {"hang", {0, -0.3}}, {"flag", "is5000"}},
         "catches.big-gold: flag 'is5000' is none of is500, is250"},
        {"tags", "diamond", {{"money", "lots"}}, "tags.diamond: money 'lots' is none of nugget, bag"},
        {"tags", "money2", {{"money", 2.5}}, "tags.money2: money must be a whole number"},
        {"contacts", "boom", "bursts", "contacts.boom: contact 'bursts' is none of"},
        {"jars", "break", nlohmann::json::array(), "jars.break: a jar must hold at least one gem"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // Read afresh for each case, so that one entry at a time is broken.
        nlohmann::json j = readJson(kCatalogueFile);
        j[c.section][c.name] = c.entry;
        // Empties the log, so a line from an earlier case cannot satisfy the check below.
        engine::Log::takeRecent();
        const CatchCatalogue catalogue = CatchCatalogue::parse(j, "broken.json");
        EXPECT_TRUE(logged(std::string("broken.json: ") + c.logged));
        // A std::string, so that the comparisons below look at the text and not at the pointers.
        const std::string section = c.section;
        const auto held = section == "catches" ? catalogue.catches.count(c.name)
                          : section == "tags"  ? catalogue.tags.count(c.name)
                          : section == "contacts" ? catalogue.contacts.count(c.name)
                                               : catalogue.jars.count(c.name);
        EXPECT_EQ(held, 0u) << "the broken entry is left out";
        // "small-gold" and "big-stone" are broken by none of the cases, so they have to survive
        // each of them.
        EXPECT_NE(catalogue.catchNamed("small-gold"), nullptr) << "the rest is used";
        EXPECT_NE(catalogue.valueOfTag("big-stone"), nullptr);
        EXPECT_GT(catalogue.emptySpeed, 0.0f);
    }

    // Without reel speeds the hook still comes back, as fast as it went out.
    nlohmann::json j = readJson(kCatalogueFile);
    j["reel"].erase("empty");
    const CatchCatalogue noSpeeds = CatchCatalogue::parse(j, "broken.json");
    EXPECT_TRUE(logged("broken.json: reel: needs \"empty\""));
    // The callback denies each flag it is asked about, so no catch sets the speed and the missing
    // "empty" speed shows as 0.
    EXPECT_EQ(noSpeeds.reelSpeed([](CatchCatalogue::Flag) { return false; }, false), 0.0f);
}

TEST_F(CatchCatalogueTest, AMissingCatalogueIsNamedAndNothingIsCaught)
{
    // Replaces the content roots with the test data alone, where no catch catalogue is to be
    // found.
    engine::Resources::setRoots({std::string(HOOKSTONE_TEST_DATA_DIR) + "/resources"});
    engine::Log::takeRecent();
    const CatchCatalogue& none = CatchCatalogue::current();
    EXPECT_TRUE(logged("catch-catalogue.json: not found in the content folders"));
    EXPECT_EQ(none.catchNamed("gem2"), nullptr);
    EXPECT_TRUE(none.tags.empty());
}

TEST_F(CatchCatalogueTest, TheGamesCatalogueLoadsWholeAndAgreesWithTheLevelObjects)
{
    // Lines logged earlier may name the same file, so they are dropped before the load that is
    // being judged.
    engine::Log::takeRecent();
    const CatchCatalogue catalogue = CatchCatalogue::load(kCatalogueFile);
    EXPECT_FALSE(logged("catch-catalogue.json")) << "nothing left out";
    const nlohmann::json levelObjects = readJson(std::string(HOOKSTONE_DATA_DIR) + "/resources/Levels/objects.json")["objects"];
    std::set<std::string> placeable;
    for (const auto& [name, tag] : levelObjects.items()) placeable.insert(name);

    for (const auto& [name, c] : catalogue.catches) {
        SCOPED_TRACE(name);
        // This has to stop the test: levelObjects is const, and a const json must not be indexed
        // with a key it lacks, as the next line would do.
        ASSERT_EQ(placeable.count(name), 1u) << "a catch no layout can place";
        const CatchCatalogue::Value* value = catalogue.valueOfTag(levelObjects[name].get<std::string>());
        // The hook reels at the speed of what it grabbed and the delivery sets the same flag again.
        if (value != nullptr) {
            EXPECT_EQ(c.flag, value->flag) << "grabbed as one thing, delivered as another";
        }
        // Two sources must agree: the catch's own "counted" and whether its tag has a value. A
        // mismatch would make the count of items left drift.
        EXPECT_EQ(c.counted, value != nullptr) << "counted at the grab but not at the start, or back";
        // For this kind the amount stands in the entry of the catch and not in that of the tag, so
        // a catch without one would have nothing to pay.
        if (value != nullptr && value->kind == CatchCatalogue::Money::nugget) {
            EXPECT_TRUE(c.nugget.has_value()) << "a nugget without its money";
        }
    }
    for (const auto& [jar, gems] : catalogue.jars) {
        EXPECT_EQ(placeable.count(jar), 1u) << jar;
        for (const std::string& gem : gems) EXPECT_NE(catalogue.catchNamed(gem), nullptr) << jar << " holds " << gem;
    }
    // These names only have to be placeable; they need no catch entry of their own.
    for (const std::string& name : catalogue.destroyedByExplosion) EXPECT_EQ(placeable.count(name), 1u) << name;
    for (const std::string& name : catalogue.chainedByExplosion) EXPECT_EQ(placeable.count(name), 1u) << name;
}

} // namespace
