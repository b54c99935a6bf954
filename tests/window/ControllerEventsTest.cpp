/*
 * Feeds SDL controller and keyboard events to the window's event mapper and checks what reaches
 * the UI focus, the buttons and the level. Each helper hands over an event and then runs frames,
 * so an expectation placed after it sees the settled result. Both tests go through the same two
 * phases: first a menu with focusable buttons, then a level that claims the play keys, where the
 * same press launches and clicks nothing. The second test repeats this with remapped keys.
 */
#include "tests/ui/UiFixture.h"

#include "tests/support/DummyWindowPad.h"

#include "engine/backend/VirtualPointer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/input/KeyBindings.h"
#include "engine/ui/Focus.h"

namespace {

// Stands for the level: it takes the play keys every frame and counts the launch taps.
class LevelKeysProbe : public engine::Component {
public:
    // While false the probe claims nothing, so the buttons on the canvas get the presses as a menu
    // would.
    bool playing = false;
    int launches = 0;
    void Update() override
    {
        // The claim is renewed in every Update while playing is set, so it first exists after one
        // frame has run.
        if (playing) engine::Focus::of(gameObject().world())->claimPlayKeys();
        // A launch is a pointer press at exactly launchPoint; a press anywhere else leaves the
        // count alone.
        if (engine::Input::pointerDown() && engine::Input::pointerWorld() == engine::VirtualPointer::launchPoint) ++launches;
    }
};
const engine::ComponentRegistration<LevelKeysProbe> registration("LevelKeysProbe");

// SDL's own controller events, as a pad sends them, through the window's event mapper (on
// SDL's display-less video driver).
class ControllerEventsTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // Only the first window action matters here: it counts pauses and ignores resumes. The
        // other two do nothing.
        pad = std::make_unique<DummyWindowPad>(
            engine::WindowActions{[this](bool paused) { pauses += paused ? 1 : 0; }, [] {}, [] {}});
        // A skip in SetUp keeps the test body from running, so events is not used while still
        // null. TearDown runs all the same.
        if (!pad->ok()) GTEST_SKIP() << "no SDL window: " << pad->problem();
        events = &pad->events();
    }
    void TearDown() override
    {
        // The bindings are shared by the whole process; without this reset the remapped keys would
        // carry over into later tests.
        engine::KeyBindings::reset();
        pad.reset();
        UiFixture::TearDown();
    }

    void button(Uint8 which)
    {
        // The pad gets frame() as a callback, so frames run during the press also begin with the
        // mapper's beginFrame. One more frame follows for the result to settle.
        pad->press(which, [this] { frame(); });
        frame();
    }
    // A key pressed and let go, as SDL reports it: by its code and its place on the keyboard.
    void key(SDL_Keycode code)
    {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = code;
            e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
            events->handle(e);
            frame();
        }
        frame();
    }
    void stick(Uint8 axis, Sint16 value)
    {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = axis;
        e.caxis.value = value;
        events->handle(e);
        frame();
    }
    void frame()
    {
        // The mapper opens the frame before the world steps.
        events->beginFrame();
        frames(1);
    }
    // Gives "none" when nothing has the focus, which lets a test compare plain strings.
    std::string focused() const { return engine::Focus::of(*world)->focusedName().value_or("none"); }

    std::unique_ptr<DummyWindowPad> pad;
    // Points into pad and is valid only as long as pad lives.
    engine::EventMapper* events = nullptr;
    int pauses = 0;
};

TEST_F(ControllerEventsTest, ThePadMovesAndPressesTheFocusInAMenuAndLaunchesInTheLevel)
{
    engine::GameObject* root = canvas("Canvas");
    auto* probe = root->addComponent<UiProbe>();
    // World y points up: "low" is straight below "right", and "left" is level with "right".
    for (const auto& [name, at] : {std::pair{"left", glm::vec2(-200, 100)}, std::pair{"right", glm::vec2(200, 100)},
                                   std::pair{"low", glm::vec2(200, -100)}}) {
        countingButton(root, name, at);
    }
    auto* level = root->addComponent<LevelKeysProbe>();
    world->awaken(*root);
    frame();

    button(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(focused(), "left") << "the first press shows the focus";
    EXPECT_EQ(probe->clicks, 0);
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(focused(), "right");
    // SDL's vertical stick axis grows downwards, so a positive value moves the focus from "right"
    // at y 100 to "low" at y -100.
    stick(SDL_CONTROLLER_AXIS_LEFTY, 30000);
    EXPECT_EQ(focused(), "low") << "the stick pushed down";
    stick(SDL_CONTROLLER_AXIS_LEFTY, 32000);
    EXPECT_EQ(focused(), "low");
    // The stick returns to the centre before it is pushed along the other axis.
    stick(SDL_CONTROLLER_AXIS_LEFTY, 0);
    // From "low" at (200, -100) the only button further left is "left" at (-200, 100), so the move
    // also climbs a row.
    stick(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    stick(SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_EQ(focused(), "left") << "the stick pushed left: the one left of it, above";
    button(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(focused(), "left") << "nothing above";
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(focused(), "right");
    button(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_EQ(level->launches, 0) << "a menu's press is no launch";

    // The claim is made in the probe's Update, so frames must run before the next press for it to
    // count as a launch.
    level->playing = true;
    frame();
    frame();
    button(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(level->launches, 1);
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_EQ(focused(), "none");
}

TEST_F(ControllerEventsTest, RemappedKeysPlayAndGoBackWhileTheMenusKeepTheirOwnKeys)
{
    using engine::KeyBindings;
    // Each set replaces the action's former keys for play, while the menus keep their own keys
    // besides the new ones.
    KeyBindings::set(KeyBindings::Action::Launch, {"X"});
    KeyBindings::set(KeyBindings::Action::WalkRight, {"D"});
    KeyBindings::set(KeyBindings::Action::Back, {"Backspace"});
    KeyBindings::set(KeyBindings::Action::Pause, {"F1"});
    engine::GameObject* root = canvas("Canvas");
    auto* probe = root->addComponent<UiProbe>();
    for (const auto& [name, at] : {std::pair{"left", glm::vec2(-200, 0)}, std::pair{"right", glm::vec2(200, 0)}}) {
        countingButton(root, name, at);
    }
    auto* level = root->addComponent<LevelKeysProbe>();
    world->awaken(*root);
    frame();

    key(SDLK_RETURN);
    EXPECT_EQ(focused(), "left") << "Enter still shows the focus";
    key(SDLK_d);
    EXPECT_EQ(focused(), "right") << "the walk-right key moves it too";
    key(SDLK_LEFT);
    EXPECT_EQ(focused(), "left") << "the arrows stay the menus' keys";
    key(SDLK_x);
    EXPECT_EQ(probe->clicks, 1) << "the launch key presses";
    key(SDLK_SPACE);
    EXPECT_EQ(probe->clicks, 2) << "Space too";
    key(SDLK_F1);
    EXPECT_EQ(pauses, 1);

    level->playing = true;
    frame();
    frame();
    key(SDLK_SPACE);
    key(SDLK_DOWN);
    EXPECT_EQ(level->launches, 0) << "Space and Down launch no more";
    key(SDLK_x);
    EXPECT_EQ(level->launches, 1);

    int backs = 0;
    // Events go straight to the mapper with no frame between, so the back press is read right
    // after handling. endFrame then clears it; otherwise one press could be counted for the next
    // key too. Escape adds 0 and Backspace 1.
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_BACKSPACE}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
        events->handle(e);
        backs += engine::Input::backPressed() ? 1 : 0;
        engine::Input::endFrame();
    }
    EXPECT_EQ(backs, 1) << "only the mapped back key";
}

} // namespace
