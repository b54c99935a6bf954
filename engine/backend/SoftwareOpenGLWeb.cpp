#include "engine/backend/SoftwareOpenGL.h"

namespace engine {

// The browser's WebGL is whatever the browser gives; the page always draws with it.
bool openGLDrawsOnCpu(SDL_Window*) { return false; }

} // namespace engine
