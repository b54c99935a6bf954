#include "engine/backend/SDLWindow.h"

#include "engine/backend/LostWindow.h"
#include "engine/backend/SoftwareOpenGL.h"
#include "engine/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>

namespace engine {

namespace {
constexpr glm::ivec2 preferredSize{1280, 768};
constexpr glm::ivec2 minimumSize{320, 192};

glm::ivec2 startSize()
{
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return preferredSize;
    // Leave room for the window's frame; keep the 5:3 landscape shape.
    const float fit = std::min({1.0f, usable.w * 0.95f / preferredSize.x, usable.h * 0.9f / preferredSize.y});
    return {static_cast<int>(preferredSize.x * fit), static_cast<int>(preferredSize.y * fit)};
}

// A remembered size from a larger display still fits on this one.
glm::ivec2 fitted(glm::ivec2 size)
{
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) size = glm::min(size, glm::ivec2(usable.w, usable.h));
    return glm::max(size, minimumSize);
}

SDL_Renderer* createRenderer(SDL_Window* window, SDLWindow::Renderer choice)
{
    if (choice == SDLWindow::Renderer::Automatic && openGLDrawsOnCpu(window)) {
        Log::line("renderer: this display's OpenGL draws on the CPU, so SDL's software renderer draws the window");
        choice = SDLWindow::Renderer::Software;
    }
    if (choice != SDLWindow::Renderer::Software) {
        SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (r != nullptr) return r;
    }
    // Straight into the window's X image: left to itself, SDL would open OpenGL to judge whether
    // to draw that image through it, and keep OpenGL's memory for nothing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}
} // namespace

std::unique_ptr<SDLWindow> SDLWindow::open(const std::string& title, std::optional<glm::ivec2> size, std::string& problem,
                                           bool fullscreen, Renderer renderer)
{
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Touches arrive as finger events; the mouse events SDL would make from them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        problem = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to drawing off screen: a window nobody sees. Only a
    // driver asked for by name (SDL_VIDEODRIVER) may be one of those.
    const std::string driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
        problem = "no display to draw on (SDL found only its off-screen driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Controllers are welcome but not needed.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    const glm::ivec2 s = size ? fitted(*size) : startSize();
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.x, s.y,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        problem = std::string("no window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    // From the moment it shows: a player may destroy it before it has drawn anything.
    LostWindow::watch(window);
    SDL_SetWindowMinimumSize(window, minimumSize.x, minimumSize.y);
    SDL_Renderer* sdlRenderer = createRenderer(window, renderer);
    if (sdlRenderer == nullptr) {
        problem = std::string("no renderer: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(sdlRenderer, SDL_BLENDMODE_BLEND);
    std::unique_ptr<SDLWindow> opened(new SDLWindow(window, sdlRenderer));
    if (fullscreen) opened->toggleFullscreen();
    return opened;
}

SDLWindow::~SDLWindow()
{
    if (LostWindow::connectionCut()) return;
    SDL_DestroyRenderer(renderer_);
    LostWindow::destroy(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

bool SDLWindow::lost() const { return LostWindow::lost(); }

std::uint32_t SDLWindow::id() const { return SDL_GetWindowID(window_); }

glm::ivec2 SDLWindow::pixelSize() const
{
    glm::ivec2 s{0};
    SDL_GetRendererOutputSize(renderer_, &s.x, &s.y);
    return s;
}

glm::vec2 SDLWindow::toPixels(const glm::vec2& windowPoint) const
{
    glm::ivec2 w{1};
    SDL_GetWindowSize(window_, &w.x, &w.y);
    return windowPoint * glm::vec2(pixelSize()) / glm::vec2(glm::max(w, glm::ivec2(1)));
}

void SDLWindow::toggleFullscreen()
{
    const bool full = fullscreen();
    if (!full) SDL_GetWindowSize(window_, &windowedSize_.x, &windowedSize_.y);
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SDLWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

glm::ivec2 SDLWindow::windowedSize() const
{
    if (fullscreen()) return windowedSize_;
    glm::ivec2 s{0};
    SDL_GetWindowSize(window_, &s.x, &s.y);
    return s;
}

bool SDLWindow::setIcon(const std::string& file)
{
    SDL_Surface* icon = IMG_Load(file.c_str());
    if (icon == nullptr) return false;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
    return true;
}

void SDLWindow::present() { SDL_RenderPresent(renderer_); }

} // namespace engine
