#pragma once

struct SDL_Window;

namespace engine {

// A window destroyed from outside the game (`xdotool windowclose`, a window manager's destroy)
// turns every later X request about it into an error, and Xlib's default handler ends the process
// at the first one, before the game has closed. While a window is watched, those errors (BadWindow
// or BadDrawable naming it) are only noted, as is the display connection cut from outside (xkill),
// so the game can close as after a close request. Any other X error goes to the handler there was before.
class LostWindow {
public:
    // Watches the SDL window's X window; nothing to watch where the window is no X window.
    static void watch(SDL_Window* window);
    // Whether an X request found the watched window gone, or its display connection cut.
    static bool lost();
    // The connection cut (xkill): SDL's video then waits on it for ever at the window's end, and
    // the server has freed all the window held there already.
    static bool connectionCut();
    // Destroys the window with its errors still heard: Xlib only reports them at the next round
    // trip, and by the time SDL closes the display it has given back the handler that ends the process.
    static void destroy(SDL_Window* window);
};

} // namespace engine
