#include "app/window/FrameLoop.h"

#include <emscripten.h>

namespace {
FrameLoop::Pass& current()
{
    static FrameLoop::Pass pass;
    return pass;
}

void onAnimationFrame()
{
    // The browser sets the pace; a pass with nothing due just returns.
    if (current()() < 0.0) {
        emscripten_cancel_main_loop();
        current() = nullptr;
        // A page cannot close itself: it says the game is over.
        EM_ASM(if (Module['onGameEnd']) Module['onGameEnd'](););
    }
}
} // namespace

void FrameLoop::run(Pass pass)
{
    current() = std::move(pass);
    // 0 frames per second: one pass per animation frame. Simulating an endless loop keeps the
    // caller's stack as it is, so the game it holds lives on.
    emscripten_set_main_loop(&onAnimationFrame, 0, 1);
}
