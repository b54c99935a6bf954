// Numbers a float can't hold or the world can't use, nesting too deep, too many objects and files
// too big: each loader names the file, the object and the field, skips what is wrong and loads the
// rest; nothing reaches Box2D, which would assert.

#include "tests/support/TempDirectory.h"
#include "tests/support/WorldFixture.h"

#include "engine/core/CheckedNumber.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/AnimatorController.h"

#include <gmock/gmock.h>

#include <fstream>
#include <limits>

namespace {

// Tests write small broken files into a temporary folder, load them by name and compare the log
// text or the returned pointer with a table of cases. googletest builds a new fixture object for
// each test, so files of one test are not seen by the next.
class LoaderLimitsTest : public WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        std::vector<std::string> roots = engine::Resources::roots();
        // The folder goes first so that files written here are found before others of the same
        // name; the old roots stay because the layouts use the prefab test/box from them.
        roots.insert(roots.begin(), folder.path().string());
        engine::Resources::setRoots(roots);
    }

    // The temporary stream closes at the end of the statement, so the text is written out before a
    // loader opens the file.
    void write(const std::string& name, const std::string& text) const { std::ofstream(folder.file(name)) << text; }

    // A layout of one object, its fields given; placed, and the world run for two frames.
    engine::GameObject* layoutWith(const std::string& fields, const std::string& map = R"("width": 80, "height": 48, "tilewidth": 10, "tileheight": 10)")
    {
        // Object 1 is sound and stands at the middle of the default map (80 x 10 = 800 by 48 x 10
        // = 480 pixels), so it shows whether the rest still loads. Object 2 takes the fields under
        // test. Both use the same prefab, which leaves `fields` as the difference that matters.
        write("limits-bad.tmj", "{" + map + R"(, "layers": [{"type": "objectgroup", "objects": [
            {"id": 1, "name": "good", "x": 400, "y": 240, "properties": [{"name": "prefab", "type": "string", "value": "test/box"}]},
            {"id": 2, "name": "bad", "properties": [{"name": "prefab", "type": "string", "value": "test/box"}], )" +
                                  fields + "}]}]}");
        // The cases reuse one file name, so a cached layout would hide the new text.
        engine::Resources::clearCache();
        // Null when the layout is refused; the frames run all the same, so callers must test the
        // pointer.
        engine::GameObject* level = world->instantiate("limits-bad", {0, 0, 0});
        frames(2);
        return level;
    }

    std::vector<std::string> lines() { return engine::Log::takeRecent(); }

    TempDirectory folder;
};

TEST_F(LoaderLimitsTest, ALayoutObjectWithABadNumberIsSkipped)
{
    struct Case {
        const char* fields;
        const char* message;
    };
    // The values are valid JSON but not usable: 1e39 fits a double but not a float, -5 is below
    // the lowest size of 0, and the text "450" is not turned into a number.
    const Case cases[] = {
        {R"("x": 1e39, "y": 0)", "limits-bad.tmj: object 2 'bad': field x: 1e+39 is out of range (-1e+07 to 1e+07); skipped"},
        {R"("x": 0, "y": -1e308)", "limits-bad.tmj: object 2 'bad': field y: -1e+308 is out of range (-1e+07 to 1e+07); skipped"},
        {R"("width": 1e308)", "limits-bad.tmj: object 2 'bad': field width: 1e+308 is out of range (0 to 1e+07); skipped"},
        {R"("height": -5)", "limits-bad.tmj: object 2 'bad': field height: -5 is out of range (0 to 1e+07); skipped"},
        {R"("rotation": 1e308)", "limits-bad.tmj: object 2 'bad': field rotation: 1e+308 is out of range (-1e+06 to 1e+06); skipped"},
        {R"("x": "450")", "limits-bad.tmj: object 2 'bad': field x: expected a number, found \"450\"; skipped"},
        {R"("type": 7)", "limits-bad.tmj: object 2 'bad': field type: expected a text, found 7; skipped"},
    };
    for (const Case& c : cases) {
        engine::GameObject* level = layoutWith(c.fields);
        ASSERT_NE(level, nullptr) << c.fields;
        EXPECT_THAT(lines(), testing::Contains(testing::HasSubstr(c.message))) << c.fields;
        ASSERT_EQ(level->transform().children().size(), 1u) << c.fields;
        EXPECT_EQ(level->transform().children()[0]->gameObject().name(), "good");
        world->destroy(level);
        frames(1);
    }
}

TEST_F(LoaderLimitsTest, AMapOfImpossibleSizeIsNotLoaded)
{
    struct Case {
        const char* map;
        const char* message;
    };
    // In the last case both numbers are within 1e+07 by themselves, but 100000 tiles of 1000
    // pixels make 1e+08, so the product needs its own check.
    const Case cases[] = {
        {R"("width": 1e308, "height": 48, "tilewidth": 10, "tileheight": 10)", "limits-bad.tmj: field width: 1e+308 is out of range (0 to 1e+07); the layout is not loaded"},
        {R"("width": 80, "height": 48, "tilewidth": 10, "tileheight": "10")", "limits-bad.tmj: field tileheight: expected a number"},
        {R"("width": 100000, "height": 48, "tilewidth": 1000, "tileheight": 10)", "limits-bad.tmj: the map is 1e+08 pixels wide, more than 1e+07; the layout is not loaded"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layoutWith(R"("x": 1, "y": 1)", c.map), nullptr) << c.map;
        EXPECT_THAT(lines(), testing::Contains(testing::HasSubstr(c.message))) << c.map;
    }
}

TEST_F(LoaderLimitsTest, ALayoutKeepsItsFirstTwoThousandObjects)
{
    std::string objects;
    // One object more than the limit: 2001 are written, 2000 kept.
    for (int i = 1; i <= 2001; ++i)
        objects += std::string(i > 1 ? "," : "") + R"({"id": )" + std::to_string(i) + R"(, "name": "o", "x": 400, "y": 240,
            "properties": [{"name": "prefab", "type": "string", "value": "test/box"}]})";
    write("limits-many.tmj", R"({"width": 80, "height": 48, "tilewidth": 10, "tileheight": 10, "layers": [{"type": "objectgroup", "objects": [)" +
                          objects + "]}]}");
    engine::GameObject* level = world->instantiate("limits-many", {0, 0, 0});
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->transform().children().size(), 2000u);
    EXPECT_THAT(lines(), testing::Contains(testing::HasSubstr("limits-many.tmj: more than 2000 objects; the rest are skipped")));
}

TEST_F(LoaderLimitsTest, FilesTooBigOrTooDeepAreNotLoaded)
{
    // The 70 brackets lie inside three levels (the prefab, the components array and the
    // component), which makes 73, over the limit of 64. They are balanced, so depth is the one
    // thing wrong.
    write("limits-deep.prefab.json", R"({"name": "deep", "components": [{"type": "TestRecorder", "label": )" + std::string(70, '[') +
                                  std::string(70, ']') + "}]}");
    EXPECT_EQ(world->instantiate("limits-deep", {0, 0, 0}), nullptr);
    EXPECT_THAT(lines(), testing::Contains(testing::HasSubstr("limits-deep.prefab.json: nests arrays and objects deeper than 64 levels")));

    // Spaces are valid JSON: only the size is wrong.
    write("limits-big.tmj", R"({"layers": [])" + std::string((8u << 20) + 1, ' ') + "}");
    // 8u << 20 is 8388608 bytes, so the spaces alone are one byte over 8 MiB.
    EXPECT_EQ(world->instantiate("limits-big", {0, 0, 0}), nullptr);
    EXPECT_THAT(lines(), testing::Contains(testing::HasSubstr("limits-big.tmj: is larger than the 8 MiB such a file may hold")));
}

TEST_F(LoaderLimitsTest, APrefabFieldWithABadNumberIsSkipped)
{
    struct Case {
        const char* object;
        const char* message;
    };
    // There are two kinds of range error: 1e39 is above the largest float (about 3.4e38), while
    // 1e7 fits a float but not the field's range. One bad item drops the whole field, so [1, 1e7]
    // must not be applied in part. For count, 99999999999 is beyond a 32-bit int and 1.5 is not
    // rounded.
    const Case cases[] = {
        {R"("position": [1e39, 0, 0])", "limits-p.prefab.json: object / 'p': field position: item 0: 1e+39 is beyond float range; skipped"},
        {R"("scale": [1, 1e7])", "limits-p.prefab.json: object / 'p': field scale: item 1: 1e+07 is out of range (-1e+06 to 1e+06); skipped"},
        {R"("rotation": [0, 0, 1e300])", "limits-p.prefab.json: object / 'p': field rotation: item 2: 1e+300 is beyond float range; skipped"},
        {R"("components": [{"type": "TestRecorder", "speed": 1e39}])", "limits-p.prefab.json: object / 'p': field TestRecorder.speed: 1e+39 is beyond float range; skipped"},
        {R"("components": [{"type": "TestRecorder", "count": 99999999999}])", "limits-p.prefab.json: object / 'p': field TestRecorder.count: 99999999999 is out of range (-2147483648 to 2147483647); skipped"},
        {R"("components": [{"type": "TestRecorder", "count": 1.5}])", "limits-p.prefab.json: object / 'p': field TestRecorder.count: expected a whole number, found 1.5; skipped"},
        {R"("children": [{"name": "kid", "position": [0, 1e7]}])", "limits-p.prefab.json: object /children/0 'kid': field position: item 1: 1e+07 is out of range"},
    };
    for (const Case& c : cases) {
        write("limits-p.prefab.json", std::string(R"({"name": "p", )") + c.object + "}");
        engine::Resources::clearCache();
        engine::GameObject* p = world->instantiate("limits-p", {0, 0, 0});
        // A bad field does not cost the object: unlike a layout object, the prefab is still made.
        ASSERT_NE(p, nullptr) << c.object;
        EXPECT_THAT(lines(), testing::Contains(testing::HasSubstr(c.message))) << c.object;
        EXPECT_EQ(p->transform().localScale(), glm::vec3(1.0f)) << "the bad field keeps its default";
        world->destroy(p);
        frames(1);
    }
}

TEST_F(LoaderLimitsTest, APrefabThatHoldsItselfStopsNesting)
{
    // The ring names the prefab it belongs to, so each copy would bring another ring without end.
    // The loader cuts the chain at 32 levels and keeps what it has built, so `top` is not null.
    write("limits-loop.prefab.json", R"({"name": "loop", "children": [{"name": "ring", "prefab": "limits-loop"}]})");
    engine::GameObject* top = world->instantiate("limits-loop", {0, 0, 0});
    ASSERT_NE(top, nullptr);
    EXPECT_THAT(lines(), testing::Contains(testing::HasSubstr(
                             "limits-loop.prefab.json: object /children/0 'ring': objects nest deeper than 32 levels (a prefab that contains itself?); skipped")));
    frames(1);
}

TEST_F(LoaderLimitsTest, AnAnimatorWithABadNumberIsRefused)
{
    struct Case {
        const char* state;
        const char* message;
    };
    const Case cases[] = {
        {R"({"name": "a", "frames": ["x"], "frameRate": 1e39})", "a.anim.json: state 0 'a': field frameRate: 1e+39 is out of range (0 to 1000)"},
        {R"({"name": "a", "length": 1e300})", "a.anim.json: state 0 'a': field length: 1e+300 is out of range (-1e+06 to 1e+06)"},
        {R"({"name": "a", "tracks": {"position": [[0, 0, 0], [1, 1e39, 0]]}})", "a.anim.json: state 0 'a': field tracks.position key 1: 1e+39 is out of range"},
    };
    for (const Case& c : cases) {
        write("a.anim.json", std::string(R"({"states": [)") + c.state + "]}");
        engine::Resources::clearCache();
        std::string problem;
        // The error comes back in `problem`, and one bad number refuses the whole controller,
        // where a prefab would drop just the field.
        EXPECT_EQ(engine::AnimatorController::load(folder.file("a.anim.json"), problem), nullptr) << c.state;
        EXPECT_THAT(problem, testing::HasSubstr(c.message));
    }
}

TEST_F(LoaderLimitsTest, PhysicsKeepsBodiesBeyondTheWorldOutOfBox2d)
{
    // Moved there by game code, not by a file: the physics refuses it all the same.
    struct Case {
        glm::vec3 position;
        glm::vec3 scale;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // 2e6 and 3e6 are finite, so a check for NaN and infinity alone would let them through. The
    // last case has a good position and a bad scale.
    const Case cases[] = {{{nan, 0, 0}, {1, 1, 1}}, {{0, inf, 0}, {1, 1, 1}}, {{2e6f, 0, 0}, {1, 1, 1}}, {{0, 0, 0}, {3e6f, 1, 1}}};
    for (const Case& c : cases) {
        engine::GameObject* o = world->createObject("stray");
        o->transform().setPosition(c.position);
        o->transform().setLocalScale(c.scale);
        o->addComponent<engine::CircleCollider2D>();
        o->addComponent<engine::Rigidbody2D>();
        world->awaken(*o);
        frames(2);
        EXPECT_THAT(lines(), testing::Contains(testing::HasSubstr("physics: object 'stray'"))) << c.position.x << " " << c.scale.x;
        world->destroy(o);
        frames(1);
    }

    engine::GameObject* rocket = world->createObject("rocket");
    rocket->addComponent<engine::CircleCollider2D>();
    auto* body = rocket->addComponent<engine::Rigidbody2D>();
    world->awaken(*rocket);
    frames(1);
    // The body has already run for a frame, so this bad value arrives in the middle of the
    // simulation, where the cases above had theirs from the start.
    body->setVelocity({nan, 0});
    frames(3);
    EXPECT_THAT(lines(), testing::Contains(testing::HasSubstr("physics: object 'rocket': its motion left the world")));
    // The NaN must not be written back: the transform keeps a finite x.
    EXPECT_TRUE(std::isfinite(rocket->transform().position().x));
}

TEST_F(LoaderLimitsTest, ABodyBox2dCannotTurnKeepsItsShapesOut)
{
    // Both once ended in a Box2D assertion about the rotational inertia.
    struct Case {
        const char* components;
        const char* message;
    };
    // A shape's inertia about the body's origin grows with the square of its offset. In the first
    // case that is 1e10 against a radius squared of 1e-6, and a float, with about 7 digits, loses
    // the shape's own part. In the second, 3e38 still fits a float, but times the offset squared,
    // 9, it gives 2.7e39 and overflows.
    const Case cases[] = {
        {R"({"type": "Rigidbody2D", "bodyType": "dynamic"}, {"type": "CircleCollider2D", "radius": 0.001, "offset": [100000, 0]})",
         "physics: object 'spin(Clone)': a shape of its CircleCollider2D lies too far from the body's origin for its size to turn about it"},
        {R"({"type": "Rigidbody2D", "bodyType": "dynamic", "mass": 3e38}, {"type": "CircleCollider2D", "radius": 0.5, "offset": [3, 0]})",
         "physics: object 'spin(Clone)': its Rigidbody2D mass 3e+38 is beyond what Box2D can take"},
    };
    for (const Case& c : cases) {
        write("limits-spin.prefab.json", std::string(R"({"name": "spin", "components": [)") + c.components + "]}");
        engine::Resources::clearCache();
        engine::GameObject* o = world->instantiate("limits-spin", {0, 0, 0});
        ASSERT_NE(o, nullptr);
        frames(2);
        EXPECT_THAT(lines(), testing::Contains(testing::HasSubstr(c.message))) << c.components;
        world->destroy(o);
        frames(1);
    }
}

TEST(CheckedNumberTest, TextMustBeOneFiniteNumberInRange)
{
    struct Case {
        const char* text;
        const char* problem; // "" when accepted
    };
    // 1e-400 is too small for a double and is accepted, while 1e999 is too large and is refused.
    // Spaces are not trimmed on either side. 2e6 parses well and fails on the range.
    const Case numbers[] = {
        {"1.5", ""}, {"-0", ""}, {"+2", ""}, {"1e-400", ""}, {"", "expected a number, not ''"},
        {" 1", "expected a number, not ' 1'"}, {"1 ", "expected a number, not '1 '"}, {"1e999", "'1e999' is out of range"},
        {"-inf", "-inf is not a finite number"}, {"NaN", "nan is not a finite number"}, {"2e6", "2e+06 is out of range (-1e+06 to 1e+06)"},
    };
    for (const Case& c : numbers) {
        double v = 0;
        const std::string problem = engine::CheckedNumber::fromText(c.text, engine::kWorldRange, v);
        // Any text starts with "", so StartsWith could not tell success from an error; the
        // accepted cases need an exact comparison.
        if (*c.problem == '\0') {
            EXPECT_EQ(problem, "") << c.text;
        } else {
            EXPECT_THAT(problem, testing::StartsWith(c.problem)) << c.text;
        }
    }
    // 2147483648 is one past the largest int but fits the long long used for the result; the 20
    // digits of the next case do not fit that either, and must be reported as out of range, not
    // wrapped. Hexadecimal and a decimal point are refused even when the value is whole.
    const Case wholes[] = {
        {"2147483647", ""}, {"-2147483648", ""}, {"2147483648", "2147483648 is out of range"},
        {"99999999999999999999", "99999999999999999999 is out of range"}, {"0x10", "expected a whole number, not '0x10'"}, {"7.0", "expected a whole number"},
    };
    for (const Case& c : wholes) {
        long long v = 0;
        const std::string problem = engine::CheckedNumber::wholeFromText(c.text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v);
        if (*c.problem == '\0') {
            EXPECT_EQ(problem, "") << c.text;
        } else {
            EXPECT_THAT(problem, testing::StartsWith(c.problem)) << c.text;
        }
    }
}

} // namespace
