#include "engine/backend/TextTextures.h"

#include "engine/backend/FontFiles.h"
#include "engine/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr long keepFrames = 300;

int ttfAlign(TextTextures::Align a)
{
    switch (a) {
    case TextTextures::Align::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case TextTextures::Align::Center: return TTF_WRAPPED_ALIGN_CENTER;
    case TextTextures::Align::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}
} // namespace

TextTextures::TextTextures(SDL_Renderer* renderer) : renderer_(renderer)
{
    ready_ = TTF_Init() == 0;
    if (!ready_) Log::line(std::string("text cannot be drawn: ") + TTF_GetError());
}

TextTextures::~TextTextures()
{
    for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.text.texture);
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    if (ready_) TTF_Quit();
}

TTF_Font* TextTextures::font(bool bold, int pixelSize)
{
    if (auto it = fonts_.find({bold, pixelSize}); it != fonts_.end()) return it->second;
    if (missingFonts_.count(bold)) return nullptr;
    std::string& file = fontFiles_[bold];
    if (file.empty()) file = FontFiles::find(bold);
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (f == nullptr) {
        Log::line("font " + file + " cannot be opened: " + TTF_GetError());
        missingFonts_.insert(bold);
        return nullptr;
    }
    fonts_[{bold, pixelSize}] = f;
    return f;
}

TextTextures::Text TextTextures::get(const std::string& text, bool bold, int pixelSize, int wrapWidth, Align align)
{
    if (!ready_ || text.empty() || pixelSize < 1) return {};
    const Key key{text, bold, pixelSize, wrapWidth, align};
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.text;
    }
    Text t = render(key);
    if (t.texture != nullptr) texts_[key] = {t, frame_};
    return t;
}

TextTextures::Text TextTextures::render(const Key& key)
{
    const auto& [text, bold, pixelSize, wrapWidth, align] = key;
    TTF_Font* f = font(bold, pixelSize);
    if (f == nullptr) return {};
    TTF_SetFontWrappedAlign(f, ttfAlign(align));
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrapWidth));
    if (surface == nullptr) return {};
    Text t{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h,
           std::max(1, static_cast<int>(std::lround(static_cast<float>(surface->h) / static_cast<float>(TTF_FontLineSkip(f)))))};
    SDL_FreeSurface(surface);
    if (t.texture != nullptr) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    return t;
}

glm::vec2 TextTextures::measure(const std::string& text, float fontSize, bool bold)
{
    // Measured once at a large size and scaled, so that every size agrees.
    constexpr int reference = 100;
    TTF_Font* f = ready_ ? font(bold, reference) : nullptr;
    if (f == nullptr || text.empty()) return glm::vec2(0.0f);
    int widest = 0;
    int lines = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        int w = 0, h = 0;
        if (end > start) TTF_SizeUTF8(f, text.substr(start, end - start).c_str(), &w, &h);
        widest = std::max(widest, w);
        ++lines;
        start = end + 1;
    }
    const float scale = fontSize / static_cast<float>(reference);
    return glm::vec2(static_cast<float>(widest), static_cast<float>(lines * TTF_FontLineSkip(f))) * scale;
}

void TextTextures::endFrame()
{
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed <= keepFrames) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->second.text.texture);
        it = texts_.erase(it);
    }
}

} // namespace engine
