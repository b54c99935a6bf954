#pragma once

#include <glm/glm.hpp>

namespace engine {

// The player's input for the current frame: one pointer (mouse or touch) in world
// coordinates and the back key. Backends feed it; game code reads it.
class Input {
public:
    // The pointer went down this frame (a tap began).
    static bool pointerDown() { return state().down; }
    static bool pointerHeld() { return state().held; }
    // The pointer went up this frame.
    static bool pointerUp() { return state().up; }
    static glm::vec2 pointerWorld() { return state().world; }
    // The back key (Escape, a phone's back button) went down this frame.
    static bool backPressed() { return state().back; }

    // --- fed by the backends ---
    static void press(const glm::vec2& world);
    static void moveTo(const glm::vec2& world) { state().world = world; }
    static void release();
    static void pressBack() { state().back = true; }
    // Clears this frame's edges; called after every frame.
    static void endFrame();
    static void reset() { state() = State{}; }

private:
    struct State {
        bool down = false;
        bool held = false;
        bool up = false;
        bool back = false;
        glm::vec2 world{0.0f};
    };
    static State& state();
};

} // namespace engine
