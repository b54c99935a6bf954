/*
 * Sleeps between passes for as long as each one asks, rounded down to whole milliseconds but at
 * least one.
 */
#include "app/window/FrameLoop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

void FrameLoop::run(Pass pass)
{
    for (double wait = pass(); wait >= 0.0; wait = pass()) {
        if (wait > 0.0) SDL_Delay(static_cast<Uint32>(std::max(1.0, std::floor(wait * 1000.0))));
    }
}
