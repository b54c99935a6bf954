// destroy-window NAME SECONDS [--kill]: destroys the window named NAME on $DISPLAY from outside its
// program as `xdotool windowclose` does, a second after it shows, or with --kill cuts its program's
// connection to the display as xkill does; exits 1 when no such window shows in time.
#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {
Window named(Display* display, Window window, const char* name)
{
    char* title = nullptr;
    const bool match = XFetchName(display, window, &title) != 0 && title != nullptr && std::strcmp(title, name) == 0;
    if (title != nullptr) XFree(title);
    if (match) return window;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return 0;
    for (unsigned i = 0; i < count && found == 0; ++i) found = named(display, children[i], name);
    if (children != nullptr) XFree(children);
    return found;
}

bool shown(Display* display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}
} // namespace

int main(int argc, char** argv)
{
    const bool kill = argc == 4 && std::strcmp(argv[3], "--kill") == 0;
    if (argc != 3 && !kill) return 2;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 2;
    const int tries = std::atoi(argv[2]) * 10;
    for (int i = 0; i < tries; ++i, usleep(100000)) {
        const Window window = named(display, DefaultRootWindow(display), argv[1]);
        if (window == 0 || !shown(display, window)) continue;
        sleep(1);
        if (kill) XKillClient(display, window);
        else XDestroyWindow(display, window);
        XSync(display, False);
        XCloseDisplay(display);
        return 0;
    }
    XCloseDisplay(display);
    return 1;
}
