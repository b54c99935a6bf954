#pragma once

#include "engine/backend/VirtualPointer.h"
#include "engine/input/Input.h"

#include <SDL2/SDL.h>

#include <glm/glm.hpp>

#include <functional>
#include <map>

namespace engine {

class SdlWindow;

// What the window does for events that aren't the game's input.
struct WindowActions {
    std::function<void(bool paused)> applicationPause;
    std::function<void()> quit;
    std::function<void()> resized;
};

// Turns SDL's events into the game's input: the mouse's left button and the first finger as the
// pointer, in world coordinates; Escape and the phone's back key as the back key; the window
// going to the background (minimized, focus lost) as an application pause, and its return as the
// resume. In the level Space or Down launches the hook and Left and Right walk the miner (see
// VirtualPointer); elsewhere the arrows move the interface's focus and Space or Enter presses
// the focused button (see Focus). P pauses the way a trip to the background does; F11 toggles
// full screen. While a text field has the keyboard, keys type into it instead (Backspace and
// Enter edit and submit), except Escape, back and F11. A game controller: A launches or
// presses, the d-pad or the left stick walks or moves the focus, B is back, Start pauses.
class EventMapper {
public:
    EventMapper(SdlWindow& window, WindowActions actions);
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

    SdlWindow& window_;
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
