#include "engine/backend/SoftwareOpenGL.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace engine {

bool openGLDrawsOnCpu(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
    // Mesa reaches the graphics card through the server's DRI3 or DRI2, NVIDIA's driver through
    // its own GLX; an X server with none of them leaves Mesa its software rasterizer. Asked of
    // the server, not of OpenGL: opening OpenGL to ask would cost what is being saved.
    int opcode = 0, event = 0, error = 0;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
        if (XQueryExtension(info.info.x11.display, extension, &opcode, &event, &error)) return false;
    }
    return true;
}

} // namespace engine
