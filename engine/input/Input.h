#pragma once

#include <glm/glm.hpp>

#include <string>

namespace engine {

// The player's input for the current frame: one pointer (mouse or touch) in world
// coordinates, the back key, and the text typed while a text field has the keyboard.
// Backends feed it; game code reads it.
class Input {
public:
    // The keys that move the interface's focus and press the focused button (Space, Enter or a
    // controller's A is Accept).
    enum class NavKey { Up, Down, Left, Right, Accept };

    // The pointer went down this frame (a tap began).
    static bool pointerDown() { return state().down; }
    static bool pointerHeld() { return state().held; }
    // The pointer went up this frame.
    static bool pointerUp() { return state().up; }
    static glm::vec2 pointerWorld() { return state().world; }
    // The pointer went down, is held, went up or moved this frame: only then can what lies under
    // it matter to a press, so idle frames skip the pointer's hit tests.
    static bool pointerActive()
    {
        const State& s = state();
        return s.down || s.held || s.up || s.moved;
    }
    // The back key (Escape, a phone's back button) went down this frame.
    static bool backPressed() { return state().back; }
    // Claims this frame's back key for one reader: true for the first taker only, so a press
    // answered by one screen is not answered again by another updated after it.
    static bool takeBack();
    // UTF-8 text typed this frame, and the two editing keys.
    static const std::string& inputString() { return state().typed; }
    static bool backspacePressed() { return state().backspace; }
    static bool enterPressed() { return state().enter; }
    static bool navPressed(NavKey key) { return (state().nav & navBit(key)) != 0; }
    static bool anyNavPressed() { return state().nav != 0; }
    // A text field holds the keyboard: the backend then sends typed text instead of game keys.
    static bool textFocused() { return state().textOwner != nullptr; }
    static void takeTextFocus(const void* owner) { state().textOwner = owner; }
    // Only the holder lets go, so a field losing focus can't drop the one that just took it.
    static void releaseTextFocus(const void* owner);

    // --- fed by the backends ---
    static void press(const glm::vec2& world);
    static void moveTo(const glm::vec2& world);
    static void release();
    static void pressBack() { state().back = true; }
    static void typeText(const std::string& text) { state().typed += text; }
    static void pressBackspace() { state().backspace = true; }
    static void pressEnter() { state().enter = true; }
    static void pressNav(NavKey key) { state().nav |= navBit(key); }
    // Clears this frame's edges; called after every frame.
    static void endFrame();
    static void reset() { state() = State{}; }

private:
    struct State {
        bool down = false;
        bool held = false;
        bool up = false;
        bool back = false;
        bool backTaken = false;
        bool backspace = false;
        bool enter = false;
        bool moved = false;
        unsigned nav = 0;
        std::string typed;
        const void* textOwner = nullptr;
        glm::vec2 world{0.0f};
    };
    static unsigned navBit(NavKey key) { return 1u << static_cast<unsigned>(key); }
    static State& state();
};

} // namespace engine
