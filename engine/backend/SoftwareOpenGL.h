#pragma once

struct SDL_Window;

namespace engine {

// Whether the window's display can only give OpenGL drawn on the CPU (Mesa's llvmpipe on a
// virtual X display or one without a graphics driver). SDL's software renderer draws the same
// pictures there in less time and without the rasterizer's compiler, half the window's memory.
bool openGLDrawsOnCpu(SDL_Window* window);

} // namespace engine
