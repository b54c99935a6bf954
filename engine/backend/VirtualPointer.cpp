/*
 * Turns held keys, pad buttons and the stick into touches, with at most one Input call per
 * beginFrame. A launch presses in one frame and releases in the next, after an extra frame to lift
 * a walking touch. The setters only record state, and walking_ holds the direction of the touch
 * now down.
 */
#include "engine/backend/VirtualPointer.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
constexpr float stickDeadZone = 0.5f;
constexpr float edgeMargin = 0.1f;
} // namespace

int VirtualPointer::walkDirection() const
{
    const bool left = keyLeft_ || padLeft_ || stick_ < -stickDeadZone;
    const bool right = keyRight_ || padRight_ || stick_ > stickDeadZone;
    // Both sides held cancel out to 0.
    return (right ? 1 : 0) - (left ? 1 : 0);
}

glm::vec2 VirtualPointer::walkPoint(int direction)
{
    return {static_cast<float>(direction) * (Screen::halfWorldWidth() - edgeMargin), walkHeight};
}

void VirtualPointer::beginFrame(bool playing)
{
    // Drops a launch asked for in a menu, but a tap already pressed still gets its release below.
    if (!playing) launchRequested_ = false;
    if (tap_ == Tap::Release) {
        Input::release();
        tap_ = Tap::None;
        return;
    }
    if (tap_ == Tap::Press || launchRequested_) {
        launchRequested_ = false;
        // The walking touch lifts first: the miner can't launch while he walks.
        if (walking_ != 0) {
            Input::release();
            walking_ = 0;
            tap_ = Tap::Press;
            return;
        }
        Input::press(launchPoint);
        tap_ = Tap::Release;
        return;
    }
    const int direction = playing ? walkDirection() : 0;
    // A launch leaves walking_ at 0, so a direction still held presses anew afterwards.
    if (direction == walking_) return;
    if (direction == 0) Input::release();
    else if (walking_ == 0) Input::press(walkPoint(direction));
    else Input::moveTo(walkPoint(direction));
    walking_ = direction;
}

} // namespace engine
