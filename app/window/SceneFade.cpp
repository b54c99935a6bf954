/*
 * Keeps a copy of the old scene's last frame in a texture and blends it over the new scene's
 * frames. For each drawn frame the order is beforeFrame, then drawOver while the renderer draws,
 * then shown. Without a kept texture the same curve fades a black veil out instead.
 */
#include "app/window/SceneFade.h"

#include "engine/backend/FrameRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Halfway through, the picture dips a little towards black, so the change reads as a cut
// softened rather than two pictures smeared together.
constexpr double dip = 0.25;

Uint8 byte(double share) { return static_cast<Uint8>(std::lround(std::clamp(share, 0.0, 1.0) * 255.0)); }
} // namespace

SceneFade::~SceneFade() { release(); }

void SceneFade::beforeFrame(engine::FrameRenderer& renderer, const std::string& scene, double now)
{
    now_ = now;
    if (!started_ || scene != scene_) {
        fading_ = false; // the kept frame is drawn without this fade over it
        release();
        if (started_ && renderer.hasFrame()) keepLastFrame(renderer);
        started_ = true;
        scene_ = scene;
        fading_ = true;
        clockStarted_ = false;
    }
    // Checked before drawing, so the first frame past the end is drawn without the fade and the
    // texture is freed.
    if (fading_ && clockStarted_ && now_ - start_ >= seconds) {
        fading_ = false;
        release();
    }
}

void SceneFade::shown(double now)
{
    // Until this runs, drawOver holds t at 0, so the first frame shows the old picture in full.
    if (!fading_ || clockStarted_) return;
    clockStarted_ = true;
    start_ = now;
}

void SceneFade::keepLastFrame(engine::FrameRenderer& renderer)
{
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    from_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (from_ == nullptr) return; // no render targets here: fade in from black instead
    if (SDL_SetRenderTarget(renderer_, from_) != 0) {
        release();
        return;
    }
    renderer.redraw();
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureBlendMode(from_, SDL_BLENDMODE_BLEND);
}

void SceneFade::drawOver()
{
    if (!fading_) return;
    const double t = clockStarted_ ? std::clamp((now_ - start_) / seconds, 0.0, 1.0) : 0.0;
    // Starts and ends gently: at t = 0.25 it gives 0.0625 * 2.5 = 0.156, so the old picture's
    // alpha is still 215 of 255.
    const double eased = t * t * (3.0 - 2.0 * t);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Zero at both ends and 0.25 at the middle, an alpha of 64.
    double veil = dip * std::sin(t * std::numbers::pi);
    if (from_ != nullptr) {
        SDL_SetTextureAlphaMod(from_, byte(1.0 - eased));
        SDL_RenderCopy(renderer_, from_, nullptr, nullptr);
    } else {
        veil = 1.0 - eased;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, byte(veil));
    SDL_RenderFillRect(renderer_, nullptr);
}

void SceneFade::release()
{
    if (from_ != nullptr) SDL_DestroyTexture(from_);
    from_ = nullptr;
}
