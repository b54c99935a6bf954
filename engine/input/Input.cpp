/*
 * Keeps one input record for the whole process, which backends write and game code reads: edges
 * such as down, up and typed text last until endFrame, while held, the pointer position and the
 * text owner carry over.
 */
#include "engine/input/Input.h"

namespace engine {

Input::State& Input::state()
{
    static State s;
    return s;
}

void Input::press(const glm::vec2& world)
{
    moveTo(world);
    State& s = state();
    s.down = true;
    s.held = true;
}

void Input::moveTo(const glm::vec2& world)
{
    State& s = state();
    // Only ever raised here, so moving away and back within one frame still counts as movement.
    if (world != s.world) s.moved = true;
    s.world = world;
}

void Input::release()
{
    State& s = state();
    // A release with no press held is dropped, so it produces no up edge.
    if (!s.held) return;
    s.held = false;
    s.up = true;
}

bool Input::takeBack()
{
    State& s = state();
    if (!s.back || s.backTaken) return false;
    s.backTaken = true;
    return true;
}

void Input::endFrame()
{
    State& s = state();
    s.down = false;
    s.up = false;
    s.back = false;
    s.backTaken = false;
    s.backspace = false;
    s.enter = false;
    s.moved = false;
    s.nav = 0;
    s.typed.clear();
}

void Input::releaseTextFocus(const void* owner)
{
    if (state().textOwner == owner) state().textOwner = nullptr;
}

} // namespace engine
