#pragma once

#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class FrameRenderer;
}

// A short fade from a scene's last frame into the next scene's frames, drawn over what the
// window presents and nothing else: the world has loaded the new scene when it always does and
// plays on underneath, so no step waits for it. The very first scene fades in from black.
class SceneFade {
public:
    // The whole fade, in seconds of the time the window gives it.
    static constexpr double seconds = 0.25;

    explicit SceneFade(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SceneFade();
    SceneFade(const SceneFade&) = delete;
    SceneFade& operator=(const SceneFade&) = delete;

    // Before a frame is drawn, with the scene it shows and the time now. When the scene has
    // changed, keeps the frame the renderer still holds, the old scene's last, to fade from.
    void beforeFrame(engine::FrameRenderer& renderer, const std::string& scene, double now);
    // After a frame is on screen. The fade's clock starts once its first frame shows, since that
    // frame can take long (the new scene's pictures are made as it draws).
    void shown(double now);
    // Draws the kept frame over the drawn one, fainter as the fade goes on.
    void drawOver();

private:
    void keepLastFrame(engine::FrameRenderer& renderer);
    void release();

    SDL_Renderer* renderer_;
    SDL_Texture* from_ = nullptr; // null while fading in from black
    std::string scene_;
    bool started_ = false;
    bool fading_ = false;
    bool clockStarted_ = false;
    double start_ = 0.0;
    double now_ = 0.0;
};
