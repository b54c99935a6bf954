#pragma once

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "round/GamePlayControl.h"
#include "round/wagonController.h"

// One frame of a level played by hand for timing: the hook is thrown whenever it is back, and
// the level never runs out of time or valuables.
inline void playLevelFrame(engine::World& world, double step = 1.0 / 60.0)
{
    if (!wagonController::isDragDown && !wagonController::isDragUp) engine::Input::press({0, -1});
    world.step(step);
    engine::Input::endFrame();
    engine::Input::release();
    if (GamePlayControl* session = GamePlayControl::Instance()) session->time = 60;
    GamePlayControl::countItems = 100;
}
