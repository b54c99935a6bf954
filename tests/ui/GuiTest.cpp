/*
 * Checks the immediate-mode interface, whose widgets are drawn and tested for clicks by the same
 * call in each frame. guiProbe installs a drawing function, frames() runs it, and the tests then
 * look at the draw queue or at counters raised when a button returns true. GUI::matrix and the
 * group stack are shared state that these calls read, so a drawing function sets the matrix before
 * its widgets. Further tests cover presses scripted by style name and styles loaded from JSON.
 */
#include "tests/ui/UiFixture.h"

#include "engine/core/ObjectLoader.h"
#include "engine/input/Input.h"

#include <glm/gtc/matrix_transform.hpp>

using engine::DrawQueue;
using engine::GUI;
using engine::GUIStyle;
using engine::GUIRect;
using engine::Input;

namespace {

// The game's matrix: an 800 x 480 virtual screen scaled to the real one.
void useVirtualScreen()
{
    // Each axis has its own factor: 1600 x 960 gives 2 and 2, while 1280 x 600 gives 1.6 and 1.25.
    // It replaces the matrix instead of multiplying into it, so calling it every frame doesn't add
    // up.
    GUI::matrix = glm::scale(glm::mat4(1.0f), glm::vec3(engine::Screen::width() / 800.0f, engine::Screen::height() / 480.0f, 1.0f));
}

// Each state has a picture of its own, so the name of the drawn sprite tells which state the
// button was in.
GUIStyle pictureStyle(const std::string& name)
{
    GUIStyle s;
    s.name = name;
    s.normal = name + "/normal";
    s.hover = name + "/hover";
    s.active = name + "/active";
    return s;
}

class GuiTest : public UiFixture {
protected:
    // Draws one button each frame and counts the frames it returns true.
    void buttonEachFrame(const GUIRect& rect, const GUIStyle& style)
    {
        // The rectangle and style are captured by value, because the function runs in later frames
        // when the parameters are gone.
        guiProbe([this, rect, style] {
            useVirtualScreen();
            if (GUI::Button(rect, "", style)) ++presses;
        });
    }

    // Needs at least one queued sprite. With a single button drawn each frame, the last one shows
    // its state in the latest frame.
    const engine::SpriteDraw& lastSprite() const { return DrawQueue::sprites().back(); }

    int presses = 0;
};

TEST_F(GuiTest, TheVirtualScreenMatrixMapsToTheSameShareOfEveryScreen)
{
    struct Case {
        int width;
        int height;
        bool virtualScreen;
        glm::vec4 expected; // x, y, width, height in Gui units
    };
    // Expected values are shares of an 800 x 480 screen. At 1280 wide, x 580 becomes 580 * 1.6 =
    // 928 pixels, which is again 580 of 800. Without the matrix, pixel 580 of 1600 is only 290.
    const Case cases[] = {
        {800, 480, false, {580, 50, 56, 47}},
        {1600, 960, true, {580, 50, 56, 47}},
        {1280, 600, true, {580, 50, 56, 47}},
        // Without the matrix the rectangle is in pixels: half the share on a screen twice as big.
        {1600, 960, false, {290, 25, 28, 23.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        engine::Screen::setSize(c.width, c.height);
        // The matrix is static and outlives a case, so it is reset before the cases that must run
        // without scaling.
        GUI::matrix = glm::mat4(1.0f);
        if (c.virtualScreen) useVirtualScreen();
        DrawQueue::clear();
        guiProbe([] { GUI::DrawTexture({580, 50, 56, 47}, "hint"); });
        frames(1);
        // A probe left alive would go on drawing in the next case, and the check for a single
        // sprite would fail.
        world->destroy(world->find("gui"));
        frames(1);
        ASSERT_EQ(DrawQueue::sprites().size(), 1u);
        const engine::SpriteDraw& d = DrawQueue::sprites()[0];
        EXPECT_EQ(d.space, engine::DrawSpace::Gui);
        // Sprites are queued by centre and the cases give a corner, so half the size is taken off.
        // The tolerance allows for factors such as 1.6 that a float can't hold exactly.
        EXPECT_NEAR(d.center.x - d.size.x / 2, c.expected.x, 1e-3);
        EXPECT_NEAR(d.center.y - d.size.y / 2, c.expected.y, 1e-3);
        EXPECT_NEAR(d.size.x, c.expected.z, 1e-3);
        EXPECT_NEAR(d.size.y, c.expected.w, 1e-3);
    }
}

TEST_F(GuiTest, LabelsDrawTheirBackgroundThenTheirTextScaledWithTheMatrix)
{
    // On a screen twice the virtual size, the two labels below differ by a factor of 2.
    engine::Screen::setSize(1600, 960);
    GUIStyle style;
    style.normal = "plate";
    style.fontSize = 14;
    style.bold = true;
    style.alignment = engine::TextAlign::UpperLeft;
    style.textColor = {1, 1, 0, 1};
    style.outlineColor = {0, 0, 0, 1};
    style.outlineWidth = 2;
    guiProbe([style] {
        useVirtualScreen();
        GUI::Label({310, 260, 155, 45}, "$ 1,992", style);
        // Only the matrix scales: in pixels the same label is half as big and its font too.
        GUI::matrix = glm::mat4(1.0f);
        GUI::Label({0, 0, 100, 20}, "px", style);
    });
    frames(1);

    ASSERT_EQ(DrawQueue::texts().size(), 2u);
    const engine::TextDraw& t = DrawQueue::texts()[0];
    EXPECT_EQ(t.text, "$ 1,992");
    EXPECT_EQ(t.boxMin, glm::vec2(310, 260));
    EXPECT_EQ(t.boxSize, glm::vec2(155, 45));
    EXPECT_FLOAT_EQ(t.fontSize, 14);
    EXPECT_TRUE(t.bold);
    EXPECT_EQ(t.align, engine::TextAlign::UpperLeft);
    EXPECT_EQ(t.color, glm::vec4(1, 1, 0, 1));
    // Drawn without the matrix on the doubled screen, font 14 comes out as 7 and the outline of 2
    // as 1.
    EXPECT_FLOAT_EQ(DrawQueue::texts()[1].fontSize, 7);
    EXPECT_EQ(t.outlineColor, glm::vec4(0, 0, 0, 1));
    EXPECT_FLOAT_EQ(t.outlineWidth, 2);
    EXPECT_FLOAT_EQ(DrawQueue::texts()[1].outlineWidth, 1);
    ASSERT_EQ(DrawQueue::sprites().size(), 2u);
    EXPECT_EQ(DrawQueue::sprites()[0].sprite, "plate");
    // Call order: plate, text, plate, text.
    EXPECT_LT(DrawQueue::sprites()[0].order, t.order);
    EXPECT_LT(t.order, DrawQueue::sprites()[1].order);
}

TEST_F(GuiTest, AButtonIsTrueOnceInTheFrameOfAReleaseOverIt)
{
    engine::Screen::setSize(1600, 960);
    // Covers x from 700 to 770 and y from 430 to 458, so the point (735, 444) below is its centre.
    buttonEachFrame({700, 430, 70, 28}, pictureStyle("skip"));
    const glm::vec2 inside{735, 444};
    const glm::vec2 outside{100, 100};

    guiClickAt(inside, inside);
    EXPECT_EQ(presses, 1);
    // The button returned true for one frame only; more frames without input must not count again.
    frames(5);
    EXPECT_EQ(presses, 1);

    // Each of these clicks has one end on the button and the other off it, so neither adds to the
    // count.
    guiClickAt(outside, inside);
    guiClickAt(inside, outside);
    EXPECT_EQ(presses, 1);

    // A tap within one frame.
    Input::press(worldAtGui(inside));
    Input::release();
    frames(1);
    EXPECT_EQ(presses, 2);
}

// A run that never shows its frames queues nothing, yet its buttons are laid out and pressed as ever.
TEST_F(GuiTest, AnUnwatchedWorldQueuesNoDrawsButItsButtonsStillWork)
{
    // Comes before the first frame, so that nothing has been queued when the lists are checked for
    // being empty.
    engine::DrawQueue::unwatch(*world);
    engine::Screen::setSize(1600, 960);
    guiProbe([this] {
        useVirtualScreen();
        GUI::Label({10, 10, 100, 20}, "score", pictureStyle("plate"));
        if (GUI::Button({700, 430, 70, 28}, "skip", pictureStyle("skip"))) ++presses;
    });
    const glm::vec2 inside{735, 444};
    guiClickAt(inside, inside);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(DrawQueue::sprites().empty());
    EXPECT_TRUE(DrawQueue::texts().empty());
    ASSERT_EQ(GUI::drawnButtons().size(), 1u);
    EXPECT_EQ(GUI::drawnButtons()[0].style, "skip");
    // An empty string means that the press was accepted; it reaches the button when the next frame
    // draws it.
    EXPECT_EQ(GUI::pressNamed("skip", 0), "");
    frames(1);
    EXPECT_EQ(presses, 2);
}

TEST_F(GuiTest, AButtonShowsItsHoverAndActivePictures)
{
    buttonEachFrame({700, 430, 70, 28}, pictureStyle("skip"));
    Input::moveTo(worldAtGui({10, 10}));
    frames(1);
    EXPECT_EQ(lastSprite().sprite, "skip/normal");
    Input::moveTo(worldAtGui({710, 440}));
    frames(1);
    EXPECT_EQ(lastSprite().sprite, "skip/hover");
    Input::press(worldAtGui({710, 440}));
    frames(1);
    EXPECT_EQ(lastSprite().sprite, "skip/active");
    Input::moveTo(worldAtGui({10, 10}));
    frames(1);
    // A button that was pressed stays active while the pointer is held, even after it has moved
    // away.
    EXPECT_EQ(lastSprite().sprite, "skip/active");
    Input::release();
    frames(1);
    EXPECT_EQ(lastSprite().sprite, "skip/normal");
    // The release came outside the button, so the whole press counts for nothing.
    EXPECT_EQ(presses, 0);

    // A style without those pictures keeps its normal one.
    GUIStyle plain;
    plain.normal = "plain";
    EXPECT_EQ(plain.background(true, false), "plain");
    EXPECT_EQ(plain.background(true, true), "plain");
}

TEST_F(GuiTest, AGroupOffsetsAndClipsWhatIsInside)
{
    // The loading bar: a group as wide as the progress, the full bar inside it.
    int width = 0;
    GUIStyle child;
    child.normal = "bar";
    guiProbe([this, &width, child] {
        // The group is as wide as width at the time of each frame, because the variable is
        // captured by reference.
        GUI::BeginGroup({180, 385, static_cast<float>(width), 37});
        GUI::Label({5, 9, 411, 19}, "", child);
        if (GUI::Button({5, 9, 411, 19}, "", child)) ++presses;
        GUI::EndGroup();
        // Drawn after EndGroup, so it has neither the group's offset nor its clip; the checks
        // below use it to show that both are undone.
        GUI::DrawTexture({0, 0, 10, 10}, "outside");
    });

    frames(1); // nothing of the bar shows at width 0
    // At width 0 the group cuts away the label and the button completely, so neither queues a
    // sprite.
    ASSERT_EQ(DrawQueue::sprites().size(), 1u);
    EXPECT_EQ(DrawQueue::sprites()[0].sprite, "outside");
    EXPECT_FALSE(DrawQueue::sprites()[0].clip.enabled);

    // Whole-number division gives 210, so the clip runs from x 180 to 390. The bar inside starts
    // at 180 + 5 = 185 and keeps its full width of 411, reaching x 596; only the clip shortens
    // what is seen.
    width = 421 / 2;
    DrawQueue::clear();
    frames(1);
    // Refers into the queue itself, so its checks come before the clicks below run more frames.
    const engine::SpriteDraw& bar = DrawQueue::sprites()[0];
    EXPECT_EQ(bar.center - bar.size / 2.0f, glm::vec2(185, 394));
    EXPECT_EQ(bar.size, glm::vec2(411, 19));
    EXPECT_TRUE(bar.clip.enabled);
    EXPECT_EQ(bar.clip.min, glm::vec2(180, 385));
    EXPECT_EQ(bar.clip.max, glm::vec2(180 + 210, 385 + 37));

    // The cut-off part of a button does not take the pointer.
    guiClickAt({500, 400}, {500, 400});
    // x 500 lies on the bar but beyond the clip's edge at 390; x 300 lies within both and counts.
    EXPECT_EQ(presses, 0);
    guiClickAt({300, 400}, {300, 400});
    EXPECT_EQ(presses, 1);
    GUI::EndGroup(); // one too many is only logged
    EXPECT_TRUE(logged("EndGroup without a matching BeginGroup"));
}

TEST_F(GuiTest, ScriptedPressesReachTheNamedButtonInTheNextFrame)
{
    int left = 0;
    int right = 0;
    guiProbe([&] {
        useVirtualScreen();
        if (GUI::Button({200, 50, 56, 47}, "", pictureStyle("HelpLeft"))) ++left;
        // Two buttons share the style name "Help". The first adds 1 and the second 10, so the
        // total tells which of them was pressed.
        if (GUI::Button({580, 50, 56, 47}, "", pictureStyle("Help"))) ++right;
        if (GUI::Button({580, 150, 56, 47}, "", pictureStyle("Help"))) right += 10;
    });

    EXPECT_EQ(GUI::pressNamed("Help", 0), "no active button 'Help'"); // nothing drawn yet
    frames(1);
    EXPECT_EQ(GUI::pressNamed("Nope", 0), "no active button 'Nope'");
    // Indexes count from 0 among the buttons of that name drawn in the last frame, so with two of
    // them 2 is out of range.
    EXPECT_EQ(GUI::pressNamed("Help", 2), "button index 2 out of 2");

    EXPECT_EQ(GUI::pressNamed("Help", 1), "");
    // The call only notes the press; the drawing function sees it in the next frame.
    EXPECT_EQ(right, 0);
    frames(1);
    EXPECT_EQ(right, 10);
    frames(3);
    EXPECT_EQ(right, 10);
    EXPECT_EQ(left, 0);
    // A scripted press doesn't leave the pointer held down, so it can't drag or press anything
    // afterwards.
    EXPECT_FALSE(Input::pointerHeld());

    // Two clicks scripted back to back both arrive.
    EXPECT_EQ(GUI::pressNamed("HelpLeft", 0), "");
    EXPECT_EQ(GUI::pressNamed("Help", 0), "");
    frames(1);
    EXPECT_EQ(left, 1);
    // Both presses waited for the same frame: the first "Help" adds 1 to the earlier 10.
    EXPECT_EQ(right, 11);
}

TEST_F(GuiTest, AScriptedPressLapsesWhenItsButtonIsNotDrawn)
{
    bool shown = true;
    guiProbe([&] {
        if (shown && GUI::Button({0, 0, 50, 50}, "", pictureStyle("btPlayStyle"))) ++presses;
    });
    frames(1);
    ASSERT_EQ(GUI::pressNamed("btPlayStyle", 0), "");
    // The button is missing for exactly the frame in which the press would arrive. The press is
    // then dropped, and doesn't fire when the button comes back.
    shown = false;
    frames(1);
    shown = true;
    frames(3);
    EXPECT_EQ(presses, 0);

    // And a scene without immediate-mode buttons offers none from an older frame.
    world->destroy(world->find("gui"));
    // The list of drawn buttons has to empty itself even when no immediate-mode code runs any
    // more, or the old button would still be offered.
    frames(2);
    EXPECT_EQ(GUI::pressNamed("btPlayStyle", 0), "no active button 'btPlayStyle'");
}

TEST_F(GuiTest, StylesLoadFromDataAndReportBadKeys)
{
    const engine::LoadContext context{"ui-test.json", nullptr};
    GUIStyle style;
    const auto good = nlohmann::json::parse(R"({"name": "fontStyleTime", "normal": "hud/time", "fontSize": 18,
        "bold": true, "textColor": [1, 0, 0], "alignment": "UpperLeft"})");
    // The loader returns its error as text, so an empty string means success.
    EXPECT_EQ(engine::FieldCodec<GUIStyle>::load(good, style, context), "");
    EXPECT_EQ(style.name, "fontStyleTime");
    EXPECT_EQ(style.normal, "hud/time");
    EXPECT_FLOAT_EQ(style.fontSize, 18);
    // The data gives three numbers for the colour, and the missing alpha becomes 1.
    EXPECT_EQ(style.textColor, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(style.alignment, engine::TextAlign::UpperLeft);
    EXPECT_EQ(engine::FieldCodec<GUIStyle>::dump(style)["alignment"], "UpperLeft");

    struct Case {
        const char* json;
        const char* error;
    };
    // Keys must match in case, so "fontsize" is unknown. The last entry has a valid name before
    // its bad size: the name must not become "x", so a style has to be read in full before the old
    // one is replaced.
    const Case bad[] = {
        {R"("big")", "expected a style object"},
        {R"({"fontsize": 18})", "style has no key 'fontsize'"},
        {R"({"alignment": "Centre"})", "style key 'alignment': expected an alignment"},
        {R"({"name": "x", "fontSize": "big"})", "style key 'fontSize': expected a number"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.json);
        // Every bad entry is loaded into the same good style, so its name shows after each one
        // whether anything was overwritten.
        const std::string error = engine::FieldCodec<GUIStyle>::load(nlohmann::json::parse(c.json), style, context);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(style.name, "fontStyleTime"); // a bad style leaves the old one whole
    }
}

} // namespace
