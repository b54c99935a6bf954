#include "engine/backend/LostWindow.h"

#include <SDL2/SDL.h>

namespace engine {

// The page's canvas goes only with the page, and the game with it.
void LostWindow::watch(SDL_Window*) {}

bool LostWindow::lost() { return false; }

bool LostWindow::connectionCut() { return false; }

void LostWindow::destroy(SDL_Window* window) { SDL_DestroyWindow(window); }

} // namespace engine
