#pragma once

#include "engine/backend/VirtualPointer.h"
#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"

#include <SDL2/SDL.h>

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <optional>

namespace engine {

class SDLWindow;

// What the window does for events that aren't the game's input.
struct WindowActions {
    std::function<void(bool paused)> applicationPause;
    std::function<void()> quit;
    std::function<void()> resized;
};

// Turns SDL's events into the game's input: the mouse's left button and the first finger as the
// pointer, in world coordinates; the back key (Escape unless the settings say otherwise) and the
// phone's back key as the back key; the window going to the background (minimized, focus lost)
// as an application pause, and its return as the resume. The keyboard's keys do what
// KeyBindings says: in the level the launch keys launch the hook and the walk keys walk the miner
// (see VirtualPointer); elsewhere the arrows, or the walk keys, move the interface's focus and
// Space, Enter or a launch key presses the focused button (see Focus). The pause key pauses the
// way a trip to the background does; the full-screen key toggles full screen; both and the back
// key act on every screen. While a text field has the keyboard, keys type into it instead
// (Backspace and Enter edit and submit), except the back and full-screen keys that type no
// character. A game controller: A launches or presses, the d-pad or the left stick walks or
// moves the focus, B is back, Start pauses.
class EventMapper {
public:
    EventMapper(SDLWindow& window, WindowActions actions);
    ~EventMapper();
    EventMapper(const EventMapper&) = delete;
    EventMapper& operator=(const EventMapper&) = delete;

    void handle(const SDL_Event& event);
    // Once before every frame: the virtual pointer, and the resume half of a pause key.
    void beginFrame();

private:
    void window(const SDL_WindowEvent& e);
    void key(const SDL_KeyboardEvent& e);
    // A key going down while a field has the keyboard; false when it still acts as usual.
    bool editKey(const SDL_KeyboardEvent& e);
    // The back, pause and full-screen keys act on every screen.
    static bool everywhere(KeyBindings::Action action);
    void act(KeyBindings::Action action);
    // What a key does in a menu, none when it does nothing there.
    static std::optional<Input::NavKey> menuKey(SDL_Scancode scancode, std::optional<KeyBindings::Action> action);
    void finger(const SDL_TouchFingerEvent& e);
    void controllerButton(const SDL_ControllerButtonEvent& e);
    void axis(const SDL_ControllerAxisEvent& e);
    // The keys play the level (rather than move a menu's focus).
    static bool playing();
    void launchOrAccept(Input::NavKey key);
    void controllerAdded(int deviceIndex);
    void controllerRemoved(SDL_JoystickID id);
    void background(bool away);
    glm::vec2 worldAtWindowPoint(int x, int y) const;

    SDLWindow& window_;
    WindowActions actions_;
    VirtualPointer virtual_;
    bool away_ = false;
    bool pauseKey_ = false;
    bool resumeNext_ = false;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    static constexpr float stickStep = 0.5f;
    int stickX_ = 0;
    int stickY_ = 0;
};

} // namespace engine
