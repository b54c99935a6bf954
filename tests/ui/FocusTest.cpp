/*
 * Checks moving the focus and pressing with keys. Each test builds a screen, then drives it with
 * short scripts through a HeadlessRunner and reads the focused element's name from the JSON that
 * the dump command prints. Canvas buttons, toggles, sliders, immediate-mode buttons and sprite
 * buttons share one focus. Two small probe components count sprite presses and launch taps, and
 * one of them claims the play keys as a level would.
 */
#include "tests/ui/UiFixture.h"

#include "app/runner/HeadlessRunner.h"
#include "engine/backend/VirtualPointer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/SpriteButton.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <memory>
#include <sstream>

namespace {

// A sprite button that counts the pointer going down on it.
class SpritePressProbe : public engine::SpriteButton {
public:
    int presses = 0;
    void OnMouseDown() override { ++presses; }
};

// Stands for the level: it takes the play keys every frame.
class PlayKeysProbe : public engine::Component {
public:
    int launches = 0;
    void Update() override
    {
        // The claim is renewed in every Update, and while it holds, the keys don't give the focus
        // to a button.
        engine::Focus::of(gameObject().world())->claimPlayKeys();
        // An exact comparison is meant: only a tap placed on the launch point itself counts, not a
        // press that lands elsewhere.
        if (engine::Input::pointerDown() && engine::Input::pointerWorld() == engine::VirtualPointer::launchPoint) ++launches;
    }
};

// Objects at namespace scope, so both probe types are registered under their names when the
// program starts.
const engine::ComponentRegistration<SpritePressProbe> spriteRegistration("SpritePressProbe");
const engine::ComponentRegistration<PlayKeysProbe> playRegistration("PlayKeysProbe");

class FocusTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // The runner keeps to this world and stream and steps 1/60 of a second a frame. It is made
        // after the base set-up, because it is handed the fixture's world.
        runner = std::make_unique<HeadlessRunner>(*world, 1.0 / 60.0, out);
    }
    void run(const std::string& script) { runner->run(splitScript(script)); }
    nlohmann::json focus()
    {
        // Earlier output is dropped first, since the parser accepts exactly one JSON document. The
        // result is null when nothing has the focus.
        out.str("");
        run("dump");
        return nlohmann::json::parse(out.str())["focus"];
    }
    // Runs the key, then the two frames a press through the pointer takes.
    nlohmann::json press(const std::string& key)
    {
        // The focus is returned only after these frames, so a click made by the key has already
        // been counted when the caller checks its probe.
        run("key " + key + "\nframes 3");
        return focus();
    }

    // Counting buttons named and placed as given on a new screen: the clicks its first Enter
    // made, which must leave the focus on `focused`.
    int clicksOfTheFirstEnter(const std::vector<std::pair<std::string, glm::vec2>>& buttons, const std::string& focused)
    {
        engine::GameObject* root = canvas("Canvas");
        auto* probe = root->addComponent<UiProbe>();
        // The buttons count on the probe added to their root, so it holds the clicks of all of
        // them together.
        for (const auto& [name, at] : buttons) countingButton(root, name, at);
        world->awaken(*root);
        run("frames 1");
        EXPECT_EQ(press("enter"), focused);
        return probe->clicks;
    }

    // Declared before the runner that writes to it: members are destroyed in reverse order, so the
    // stream outlives the runner.
    std::ostringstream out;
    std::unique_ptr<HeadlessRunner> runner;
};

// Three buttons in a row over one below the middle, and one hidden under a covering canvas.
TEST_F(FocusTest, ArrowsMoveToTheNearestButtonThatWayAndSpacePressesIt)
{
    engine::GameObject* root = canvas("Canvas");
    auto* probe = root->addComponent<UiProbe>();
    countingButton(root, "left", {-200, 0});
    countingButton(root, "middle", {0, 0});
    countingButton(root, "right", {200, 0});
    countingButton(root, "below", {30, -150});
    countingButton(root, "covered", {0, 180});
    engine::GameObject* cover = canvas("Cover", 5);
    // The sheet spans x from -150 to 150 and y from 130 to 230 on a higher canvas. It hides the
    // button at (0, 180) and leaves the others free.
    element("sheet", cover, {0, 180}, {300, 100})->addComponent<engine::Image>()->raycastTarget = true;
    world->awaken(*root);
    world->awaken(*cover);
    run("frames 1");
    EXPECT_TRUE(focus().is_null()) << "no focus before the first key";

    // The direction of the first key doesn't matter: it only makes the focus appear, and "middle"
    // lies exactly at the centre.
    EXPECT_EQ(press("left"), "middle") << "the first key shows the focus nearest the centre";
    EXPECT_EQ(probe->clicks, 0);
    EXPECT_EQ(press("right"), "right");
    EXPECT_EQ(press("right"), "right") << "nothing further that way";
    EXPECT_EQ(press("down"), "below");
    EXPECT_EQ(press("up"), "middle") << "the covered button can't be reached by the pointer, so not by keys";
    EXPECT_EQ(press("left"), "left");
    // Space and Enter both press the focused button, one click each, and leave the focus where it
    // is.
    EXPECT_EQ(press("space"), "left");
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_EQ(press("enter"), "left");
    EXPECT_EQ(probe->clicks, 2);
}

// On a screen with one button (the splash's whole screen) the first Enter presses it; among
// several the first Enter only shows the ring, so a press never lands on a button unseen.
TEST_F(FocusTest, TheFirstEnterPressesALoneButton)
{
    EXPECT_EQ(clicksOfTheFirstEnter({{"only", {0, 0}}}, "only"), 1);
}

TEST_F(FocusTest, TheFirstEnterAmongSeveralButtonsOnlyShowsTheRing)
{
    // "one" is at the centre and gets the ring, but the count stays at 0; a second Enter would be
    // needed to press it.
    EXPECT_EQ(clicksOfTheFirstEnter({{"one", {0, 0}}, {"two", {200, 0}}}, "one"), 0);
}

TEST_F(FocusTest, AFocusedButtonThatGoesAwayHandsTheFocusToTheNearestOne)
{
    engine::GameObject* root = canvas("Canvas");
    countingButton(root, "a", {0, 0});
    countingButton(root, "near", {120, 0});
    countingButton(root, "far", {-300, 0});
    // Placed 100 units from "a", nearer than any other button, so that choosing by distance alone
    // would pick it when "a" goes away.
    engine::Button* b = countingButton(root, "off", {0, 100});
    b->interactable = false;
    world->awaken(*root);
    run("frames 1");
    EXPECT_EQ(press("up"), "a") << "a button that can't be used takes no focus";
    world->find("a")->setActive(false);
    run("frames 1");
    // The distances from "a" are 100 to "off", 120 to "near" and 300 to "far". "off" is not
    // interactable, so the focus goes to "near".
    EXPECT_EQ(focus(), "near");
    world->find("near")->setActive(false);
    // Only the unusable button is left now, so there is nothing to hand the focus to.
    world->find("far")->setActive(false);
    run("frames 1");
    EXPECT_TRUE(focus().is_null());
}

TEST_F(FocusTest, ImmediateModeAndSpriteButtonsTakePart)
{
    engine::GUIStyle play;
    // An immediate-mode button has no object to be named after, so the focus reports the name of
    // its style.
    play.name = "btPlayStyle";
    int presses = 0;
    // The function runs again in later frames and raises presses by reference, so the counter has
    // to live until the test ends.
    guiProbe([&] {
        if (engine::GUI::Button({600, 200, 100, 80}, "", play)) ++presses;
    });
    engine::GameObject* sprite = world->createObject("yes");
    sprite->transform().setPosition({-2.0f, 0.0f, 0.0f});
    sprite->addComponent<engine::BoxCollider2D>();
    auto* spriteProbe = sprite->addComponent<SpritePressProbe>();
    world->awaken(*sprite);
    run("frames 2");

    EXPECT_EQ(press("right"), "yes") << "nearer the centre";
    EXPECT_EQ(press("right"), "btPlayStyle");
    EXPECT_EQ(press("space"), "btPlayStyle");
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(press("left"), "yes");
    EXPECT_EQ(press("space"), "yes");
    EXPECT_EQ(spriteProbe->presses, 1);
    // The count of the immediate-mode button is unchanged, so the second Space reached the sprite
    // button alone.
    EXPECT_EQ(presses, 1);
}

TEST_F(FocusTest, TogglesAndSlidersTakeTheFocusAndSlidersMoveByLeftAndRight)
{
    engine::GameObject* root = canvas("Canvas");
    countingButton(root, "button", {0, 120});
    auto* toggle = element("toggle", root, {0, 0}, {60, 30})->addComponent<engine::Toggle>();
    auto* slider = element("slider", root, {0, -120}, {200, 20})->addComponent<engine::Slider>();
    auto* shown = element("shown", root, {0, -200}, {200, 20})->addComponent<engine::Slider>();
    // Put below the usable slider as a trap for the Down key, which must not move on to it.
    shown->interactable = false;
    world->awaken(*root);
    run("frames 1");
    // Set after the first frame and without notifying, as a known start: one Right gives 0.6 and
    // two Lefts then give 0.4, in steps of 0.1.
    slider->setValueWithoutNotify(0.5f);

    EXPECT_EQ(press("down"), "toggle");
    // The toggle is still on after getting the focus, so the change below can only come from
    // Enter.
    ASSERT_TRUE(toggle->isOn());
    EXPECT_EQ(press("enter"), "toggle");
    EXPECT_FALSE(toggle->isOn()) << "pressed as a click";
    EXPECT_EQ(press("down"), "slider");
    EXPECT_EQ(press("right"), "slider") << "Left and Right stay on a slider";
    EXPECT_FLOAT_EQ(slider->value(), 0.6f);
    press("left");
    press("left");
    EXPECT_FLOAT_EQ(slider->value(), 0.4f);
    EXPECT_EQ(press("space"), "slider");
    EXPECT_FLOAT_EQ(slider->value(), 0.4f) << "a press sets no value";
    EXPECT_EQ(press("down"), "slider") << "a slider that can't be used is only a picture";
    EXPECT_EQ(press("up"), "toggle");
    EXPECT_EQ(press("up"), "button");
}

TEST_F(FocusTest, WhileTheLevelTakesThePlayKeysSpaceAndDownLaunchAndNothingHasFocus)
{
    engine::GameObject* root = canvas("Canvas");
    auto* probe = root->addComponent<UiProbe>();
    countingButton(root, "pause", {300, 200});
    engine::GameObject* level = world->createObject("level");
    auto* play = level->addComponent<PlayKeysProbe>();
    world->awaken(*root);
    world->awaken(*level);
    run("frames 2");
    // Space becomes a tap at the launch point instead of showing the focus, which stays null.
    EXPECT_TRUE(press("space").is_null());
    EXPECT_EQ(play->launches, 1);
    EXPECT_TRUE(press("down").is_null());
    EXPECT_EQ(play->launches, 2);
    // Left launches nothing, but the claim still keeps it from giving the focus to "pause", the
    // only button here.
    EXPECT_TRUE(press("left").is_null());
    EXPECT_EQ(probe->clicks, 0) << "the launch tap falls where no button is";
    // A key name the script doesn't know is an error and is not silently passed over.
    EXPECT_THROW(run("key home"), ScriptError);
}

} // namespace
