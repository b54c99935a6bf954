/*
 * Sorts SDL's events into pointer, text, back and focus input for Input, walking and launching for
 * the virtual pointer, and calls on the window's actions. Most events are forwarded as soon as
 * handle() gets them, but a pause key or Start button leaves a flag that beginFrame() turns into a
 * pause and, a frame later, a resume. playing() decides whether launch input goes to the level or
 * to a menu, and beginFrame() hands the same answer to the virtual pointer. SDL's text input is
 * also switched there, following whether a field has the keyboard.
 */
#include "engine/backend/EventMapper.h"

#include "engine/backend/SDLWindow.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"
#include "engine/render/Screen.h"
#include "engine/ui/Focus.h"

namespace engine {

EventMapper::EventMapper(SDLWindow& window, WindowActions actions) : window_(window), actions_(std::move(actions)) {}

EventMapper::~EventMapper()
{
    // Controllers unplugged earlier have left the map already, so none is closed twice.
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
}

glm::vec2 EventMapper::worldAtWindowPoint(int x, int y) const
{
    return Screen::screenToWorld(Screen::windowToScreen(window_.toPixels({static_cast<float>(x), static_cast<float>(y)})));
}

void EventMapper::handle(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT: actions_.quit(); break;
    case SDL_WINDOWEVENT: window(e.window); break;
    case SDL_APP_WILLENTERBACKGROUND: background(true); break;
    case SDL_APP_DIDENTERFOREGROUND: background(false); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: key(e.key); break;
    case SDL_TEXTINPUT:
        // SDL's text input stays on until the next beginFrame() after a field loses the keyboard;
        // text arriving in between is dropped here.
        if (Input::textFocused()) Input::typeText(e.text.text);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // SDL also makes mouse events out of touches. finger() handles those touches itself, so
        // without this test one tap would press twice.
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
            Input::press(worldAtWindowPoint(e.button.x, e.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) Input::moveTo(worldAtWindowPoint(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) Input::release();
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: finger(e.tfinger); break;
    case SDL_CONTROLLERDEVICEADDED: controllerAdded(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: controllerRemoved(e.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: controllerButton(e.cbutton); break;
    case SDL_CONTROLLERAXISMOTION: axis(e.caxis); break;
    default: break;
    }
}

void EventMapper::beginFrame()
{
    // The resume is tested before the pause, so the two fall in different frames: a pause key
    // pauses in this call and resumes in the next one. In the other order both would happen in one
    // call and no frame would run between them.
    if (resumeNext_) {
        resumeNext_ = false;
        actions_.applicationPause(false);
    }
    if (pauseKey_) {
        pauseKey_ = false;
        actions_.applicationPause(true);
        resumeNext_ = true;
    }
    virtual_.beginFrame(playing());
    // Typed text only while a field has the keyboard, so Space is the launch key otherwise.
    const bool typing = SDL_IsTextInputActive() == SDL_TRUE;
    if (Input::textFocused() && !typing) SDL_StartTextInput();
    if (!Input::textFocused() && typing) SDL_StopTextInput();
}

bool EventMapper::playing()
{
    // With no world, or a world without a Focus, the keys count as playing.
    const Focus* focus = World::exists() ? Focus::of(World::current()) : nullptr;
    return focus == nullptr || focus->playKeys();
}

void EventMapper::launchOrAccept(Input::NavKey key)
{
    // The level launches the hook; a menu moves or presses its focus.
    if (playing()) virtual_.launch();
    else Input::pressNav(key);
}

void EventMapper::window(const SDL_WindowEvent& e)
{
    switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: actions_.resized(); break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_FOCUS_LOST: background(true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED: background(false); break;
    default: break;
    }
}

void EventMapper::background(bool away)
{
    // Minimizing also takes the focus away: one pause for both.
    if (away == away_) return;
    away_ = away;
    actions_.applicationPause(away);
}

void EventMapper::key(const SDL_KeyboardEvent& e)
{
    const bool down = e.type == SDL_KEYDOWN;
    // Key-ups still pass, so walking keys held when a field took the keyboard let go.
    if (down && Input::textFocused() && editKey(e)) return;
    // Bindings go by the key's symbol, which follows the keyboard layout, while menuKey() looks at
    // the scancode, the key's place on the board.
    const std::optional<KeyBindings::Action> action = KeyBindings::actionOf(e.keysym.sym);
    // Both the press and the release are passed on, in menus too, so a walk key let go after the
    // level has lost the keys doesn't stay down.
    if (action == KeyBindings::Action::WalkLeft) virtual_.setKey(VirtualPointer::Side::Left, down);
    if (action == KeyBindings::Action::WalkRight) virtual_.setKey(VirtualPointer::Side::Right, down);
    if (!down) return;
    if (e.keysym.scancode == SDL_SCANCODE_AC_BACK && !e.repeat) Input::pressBack();
    if (action && everywhere(*action)) {
        // A repeat is swallowed rather than passed on, so holding the full-screen key toggles once
        // and a held pause key pauses once.
        if (!e.repeat) act(*action);
        return;
    }
    if (playing()) {
        // A held launch key launches once.
        if (action == KeyBindings::Action::Launch && !e.repeat) virtual_.launch();
        return;
    }
    // Held arrows step the focus on; a held Accept presses once.
    const std::optional<Input::NavKey> nav = menuKey(e.keysym.scancode, action);
    if (nav && (*nav != Input::NavKey::Accept || !e.repeat)) Input::pressNav(*nav);
}

bool EventMapper::everywhere(KeyBindings::Action action)
{
    return action == KeyBindings::Action::Back || action == KeyBindings::Action::Pause ||
           action == KeyBindings::Action::FullScreen;
}

void EventMapper::act(KeyBindings::Action action)
{
    switch (action) {
    case KeyBindings::Action::Back: Input::pressBack(); break;
    // Only a flag: beginFrame() does the pausing, so the pause and its resume stay a frame apart
    // whenever the key arrives.
    case KeyBindings::Action::Pause: pauseKey_ = true; break;
    case KeyBindings::Action::FullScreen: window_.toggleFullscreen(); break;
    default: break;
    }
}

std::optional<Input::NavKey> EventMapper::menuKey(SDL_Scancode scancode, std::optional<KeyBindings::Action> action)
{
    // The menus' own keys first, then the play keys doing the like.
    switch (scancode) {
    case SDL_SCANCODE_UP: return Input::NavKey::Up;
    case SDL_SCANCODE_DOWN: return Input::NavKey::Down;
    case SDL_SCANCODE_LEFT: return Input::NavKey::Left;
    case SDL_SCANCODE_RIGHT: return Input::NavKey::Right;
    case SDL_SCANCODE_SPACE:
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Input::NavKey::Accept;
    default: break;
    }
    if (action == KeyBindings::Action::Launch) return Input::NavKey::Accept;
    if (action == KeyBindings::Action::WalkLeft) return Input::NavKey::Left;
    if (action == KeyBindings::Action::WalkRight) return Input::NavKey::Right;
    return std::nullopt;
}

bool EventMapper::editKey(const SDL_KeyboardEvent& e)
{
    switch (e.keysym.scancode) {
    case SDL_SCANCODE_AC_BACK: return false;
    case SDL_SCANCODE_BACKSPACE: Input::pressBackspace(); return true;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        if (!e.repeat) Input::pressEnter();
        return true;
    default: break;
    }
    // The back and full-screen keys still act, unless they type a character.
    const bool types = (e.keysym.sym & SDLK_SCANCODE_MASK) == 0 && e.keysym.sym >= SDLK_SPACE && e.keysym.sym != SDLK_DELETE;
    const std::optional<KeyBindings::Action> action = KeyBindings::actionOf(e.keysym.sym);
    // True swallows the key: walk, launch and pause keys do nothing else while a field has the
    // keyboard.
    return types || (action != KeyBindings::Action::Back && action != KeyBindings::Action::FullScreen);
}

void EventMapper::finger(const SDL_TouchFingerEvent& e)
{
    // One pointer: the first finger down until it lifts.
    if (fingerDown_ && e.fingerId != finger_) return;
    // SDL gives a finger's place as a fraction of the window, not in its units as for the mouse:
    // 0.25 across 800 pixels is 200.
    const glm::ivec2 size = window_.pixelSize();
    const glm::vec2 world =
        Screen::screenToWorld(Screen::windowToScreen({e.x * static_cast<float>(size.x), e.y * static_cast<float>(size.y)}));
    if (e.type == SDL_FINGERDOWN && !fingerDown_) {
        fingerDown_ = true;
        finger_ = e.fingerId;
        Input::press(world);
    } else if (e.type == SDL_FINGERMOTION && fingerDown_) {
        Input::moveTo(world);
    } else if (e.type == SDL_FINGERUP && fingerDown_) {
        fingerDown_ = false;
        // The pointer moves to where the finger lifted before it lets go, so the release counts at
        // that place and not at the last motion.
        Input::moveTo(world);
        Input::release();
    }
}

void EventMapper::controllerButton(const SDL_ControllerButtonEvent& e)
{
    const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
    switch (e.button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        // Releases must reach the virtual pointer too, or the walk would go on; the focus moves on
        // the press alone.
        virtual_.setPad(VirtualPointer::Side::Left, down);
        if (down) Input::pressNav(Input::NavKey::Left);
        return;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        virtual_.setPad(VirtualPointer::Side::Right, down);
        if (down) Input::pressNav(Input::NavKey::Right);
        return;
    default: break;
    }
    if (!down) return;
    switch (e.button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: Input::pressNav(Input::NavKey::Up); break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: Input::pressNav(Input::NavKey::Down); break;
    case SDL_CONTROLLER_BUTTON_A: launchOrAccept(Input::NavKey::Accept); break;
    case SDL_CONTROLLER_BUTTON_B: Input::pressBack(); break;
    case SDL_CONTROLLER_BUTTON_START: pauseKey_ = true; break;
    default: break;
    }
}

void EventMapper::axis(const SDL_ControllerAxisEvent& e)
{
    const float value = static_cast<float>(e.value) / 32767.0f;
    // A stick pushed past half way is one step of the focus, like a key going down.
    const int side = value > stickStep ? 1 : value < -stickStep ? -1 : 0;
    if (e.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        virtual_.setStick(value);
        // A step comes when the side changes, not with each event: 20000 is about 0.61 and steps
        // right, 25000 stays on that side and does nothing, 10000 (about 0.31) clears it, and the
        // next push steps again.
        if (side != stickX_ && side != 0) Input::pressNav(side > 0 ? Input::NavKey::Right : Input::NavKey::Left);
        stickX_ = side;
    } else if (e.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        // SDL's y grows downwards.
        if (side != stickY_ && side != 0) Input::pressNav(side > 0 ? Input::NavKey::Down : Input::NavKey::Up);
        stickY_ = side;
    }
}

void EventMapper::controllerAdded(int deviceIndex)
{
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (c == nullptr) return;
    // An added event carries a device index, a removed one an instance id. The map is keyed by the
    // instance id so that controllerRemoved() can find the entry.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    // SDL counts the opens of one controller, so for one already held this close gives back just
    // the extra open and the stored pointer stays good.
    if (controllers_.count(id)) SDL_GameControllerClose(c);
    else controllers_[id] = c;
}

void EventMapper::controllerRemoved(SDL_JoystickID id)
{
    auto it = controllers_.find(id);
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
}

} // namespace engine
