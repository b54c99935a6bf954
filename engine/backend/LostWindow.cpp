#include "engine/backend/LostWindow.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace engine {

namespace {
struct Watched {
    Window window = 0;
    XErrorHandler before = nullptr;
    bool lost = false;
    bool connectionCut = false;
};

Watched& watched()
{
    static Watched w;
    return w;
}

// Called by Xlib inside whichever request met the error: it may make no X requests itself.
int onXError(Display* display, XErrorEvent* error)
{
    Watched& w = watched();
    const bool gone = error->error_code == BadWindow || error->error_code == BadDrawable;
    if (!gone || error->resourceid != w.window) return w.before != nullptr ? w.before(display, error) : 0;
    if (!w.lost) Log::line("window: destroyed from outside the game; closing as after a close request");
    w.lost = true;
    return 0;
}

// The connection cut from outside (xkill). Xlib then calls the display's exit handler, whose
// default ends the process; once both return, it marks the connection broken and lets its later
// calls fail instead.
int onXConnectionLost(Display*)
{
    Watched& w = watched();
    if (!w.lost)
        Log::line("window: its display connection was cut from outside the game; closing as after a close request");
    w.lost = true;
    w.connectionCut = true;
    return 0;
}

void onXConnectionExit(Display*, void*) {}
} // namespace

void LostWindow::watch(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    Watched& w = watched();
    w.window = info.info.x11.window;
    w.lost = false;
    w.connectionCut = false;
    XErrorHandler before = XSetErrorHandler(onXError);
    if (before != onXError) w.before = before;
    XSetIOErrorHandler(onXConnectionLost);
    XSetIOErrorExitHandler(info.info.x11.display, onXConnectionExit, nullptr);
}

bool LostWindow::lost() { return watched().lost; }

bool LostWindow::connectionCut() { return watched().connectionCut; }

void LostWindow::destroy(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    const bool x11 = SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
    SDL_DestroyWindow(window);
    if (!x11) return;
    XSync(info.info.x11.display, False);
    watched().window = 0;
}

} // namespace engine
