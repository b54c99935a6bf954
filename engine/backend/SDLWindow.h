#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

// The game's resizable window and its SDL renderer: hardware accelerated where there is a
// driver for it, software otherwise (as under Xvfb).
class SDLWindow {
public:
    // What draws the window: by itself, the graphics card through OpenGL unless the display's
    // OpenGL draws on the CPU anyway, where SDL's software renderer is cheaper; or the one asked for.
    enum class Renderer { Automatic, Gpu, Software };

    // Starts SDL's video and controller systems and opens the window, by default at 1280 x 768
    // or the largest 5:3 size that fits the desktop (a size asked for is kept within it), full
    // screen if asked; null with `problem` set when it can't.
    static std::unique_ptr<SDLWindow> open(const std::string& title, std::optional<glm::ivec2> size, std::string& problem,
                                           bool fullscreen = false, Renderer renderer = Renderer::Automatic);
    ~SDLWindow();
    SDLWindow(const SDLWindow&) = delete;
    SDLWindow& operator=(const SDLWindow&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    std::uint32_t id() const;
    // The size of what the renderer draws, in pixels (more than the window's size on high-density screens).
    glm::ivec2 pixelSize() const;
    // A point in window coordinates (mouse events) in pixels.
    glm::vec2 toPixels(const glm::vec2& windowPoint) const;
    void toggleFullscreen();
    bool fullscreen() const;
    // The window's size in screen units when it is not full screen (the size it goes back to).
    glm::ivec2 windowedSize() const;
    // The picture desktops show for the window (an SVG or PNG file); false if it can't be read.
    bool setIcon(const std::string& file);
    void present();
    // Destroyed from outside the game: what is left to do is close as after a close request.
    bool lost() const;

private:
    SDLWindow(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    glm::ivec2 windowedSize_{0}; // kept while full screen
};

} // namespace engine
