/*
 * Renders strings with SDL_ttf into textures and composes a text with its rim into a single one.
 * The composition is keyed by the id of the text's rendering, so a text is fetched first and its
 * outlined form asked for with the result. Both caches stamp entries with the frame number, and
 * endFrame, called after the drawing, drops the stale ones and advances it. Fonts stay open until
 * destruction. A font that can't be opened, or a composition the renderer refuses, is remembered
 * and not tried again.
 */
#include "engine/backend/TextTextures.h"

#include "engine/backend/FontFiles.h"
#include "engine/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
// Checked on every 60th frame only, so a text goes 301 to 360 frames after its last use.
constexpr long keepFrames = 300;

// Destroys the textures that no frame has drawn for more than `keep` frames.
template <class Map, class TextureOf>
void dropUnused(Map& entries, long frame, long keep, TextureOf textureOf)
{
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastUsed <= keep) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(textureOf(it->second));
        // erase hands back the next entry, so the loop goes on without touching the removed one.
        it = entries.erase(it);
    }
}

// Clamps, then rounds to the nearest byte: 0.5 becomes 128, and values above 1 stay at 255 instead
// of wrapping round.
unsigned char byte(float v) { return static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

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

TextTextures::TextTextures(SDL_Renderer* renderer) : renderer_(renderer), composer_(renderer)
{
    ready_ = TTF_Init() == 0;
    if (!ready_) Log::line(std::string("text cannot be drawn: ") + TTF_GetError());
}

TextTextures::~TextTextures()
{
    for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.text.texture);
    for (auto& [key, entry] : outlined_) SDL_DestroyTexture(entry.outlined.texture);
    // Fonts must be closed before TTF_Quit shuts the library down.
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    if (ready_) TTF_Quit();
}

TTF_Font* TextTextures::font(bool bold, int pixelSize)
{
    if (auto it = fonts_.find({bold, pixelSize}); it != fonts_.end()) return it->second;
    // A weight that failed at one size is not tried at others, though sizes already open are still
    // found above.
    if (missingFonts_.count(bold)) return nullptr;
    // A reference into the map, so the path found below is there for the weight's next size.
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
    // A failed rendering is not kept, so the next call for the same text tries again.
    if (t.texture != nullptr) texts_[key] = {t, frame_};
    return t;
}

TextTextures::Text TextTextures::render(const Key& key)
{
    const auto& [text, bold, pixelSize, wrapWidth, align] = key;
    TTF_Font* f = font(bold, pixelSize);
    if (f == nullptr) return {};
    // Alignment is a setting of the font, which all texts of this weight and size share, so it is
    // set before each rendering.
    TTF_SetFontWrappedAlign(f, ttfAlign(align));
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrapWidth));
    if (surface == nullptr) return {};
    // Wrapping decides the line count, so it is worked back from the height: 58 pixels at a line
    // skip of 20 round to 3 lines.
    Text t{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h,
           std::max(1, static_cast<int>(std::lround(static_cast<float>(surface->h) / static_cast<float>(TTF_FontLineSkip(f))))),
           nextId_++};
    SDL_FreeSurface(surface);
    if (t.texture != nullptr) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    return t;
}

std::vector<glm::vec2> TextTextures::rimStamps(float rim)
{
    std::vector<glm::vec2> stamps;
    const auto ring = [&](float radius) {
        // Puts neighbours at most about 1.5 pixels apart, with 8 as the least. A rim of 3 gets 13
        // stamps and its inner ring of radius 1.5 gets 8; a rim of 2 gets 9 and no inner ring.
        const int n = std::max(8, static_cast<int>(std::ceil(radius * glm::two_pi<float>() / 1.5f)));
        for (int i = 0; i < n; ++i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(n);
            stamps.push_back(radius * glm::vec2(std::cos(a), std::sin(a)));
        }
    };
    ring(rim);
    if (rim > 2.0f) ring(rim * 0.5f);
    return stamps;
}

TextTextures::Outlined TextTextures::outlined(const Text& glyphs, const glm::vec2& size, float rim, const glm::vec4& fill,
                                              const glm::vec4& rimColor)
{
    if (!canCompose_ || glyphs.texture == nullptr) return {};
    // As bytes, colours that differ by less than a rounding step share one composition.
    std::array<unsigned char, 8> colours{};
    for (int i = 0; i < 4; ++i) {
        colours[i] = byte(fill[i]);
        colours[i + 4] = byte(rimColor[i]);
    }
    // The id stands for the glyphs rather than the texture's address, which SDL may give to a
    // later texture.
    const OutlinedKey key{glyphs.id, size.x, size.y, rim, colours};
    if (auto it = outlined_.find(key); it != outlined_.end()) {
        it->second.lastUsed = frame_;
        return it->second.outlined;
    }
    const Outlined o = compose(glyphs, size, rim, fill, rimColor);
    if (o.texture != nullptr) outlined_[key] = {o, frame_};
    return o;
}

// Drawn with SDL's usual blending into a clear texture, the colour comes out premultiplied, and
// drawing that over the screen with premultiplied blending gives what drawing each stamp there
// would have given.
TextTextures::Outlined TextTextures::compose(const Text& glyphs, const glm::vec2& size, float rim, const glm::vec4& fill,
                                             const glm::vec4& rimColor)
{
    Outlined o;
    // Leaves at least one clear pixel outside the outermost stamps: a rim of 2.5 gives a margin of
    // 4, and a text 100.2 wide a texture of 101 + 8 = 109.
    o.margin = static_cast<int>(std::ceil(rim)) + 1;
    o.width = static_cast<int>(std::ceil(size.x)) + 2 * o.margin;
    o.height = static_cast<int>(std::ceil(size.y)) + 2 * o.margin;
    o.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, o.width, o.height);
    // Adds the source as it is to the target times (1 - source alpha), for colour and alpha alike:
    // 0.5 at half alpha over 0.2 gives 0.6.
    const SDL_BlendMode premultiplied =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // Remembered because a composition can be asked for while another target is being drawn to.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (o.texture == nullptr || SDL_SetRenderTarget(renderer_, o.texture) != 0) {
        Log::line(std::string("fading outlined texts are drawn stamp by stamp here: ") + SDL_GetError());
        SDL_DestroyTexture(o.texture);
        // From here on outlined returns empty at once, so the message is not repeated.
        canCompose_ = false;
        return {};
    }
    Uint8 r = 0, g = 0, b = 0, a = 0;
    // Clearing uses the renderer's draw colour, so the caller's is saved here and put back at the
    // end.
    SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    const auto quad = [&](const glm::vec2& at, const glm::vec4& colour) {
        composer_.quad({at, at + glm::vec2(size.x, 0), at + size, at + glm::vec2(0, size.y)},
                       {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}, colour);
    };
    const glm::vec2 place(static_cast<float>(o.margin));
    composer_.use(glyphs.texture, nullptr);
    // Rim first, so that the fill drawn last covers the stamps lying under the glyphs.
    for (const glm::vec2& stamp : rimStamps(rim)) quad(place + stamp, rimColor);
    quad(place, fill);
    // The quads have to reach the texture before it is read back or the target changes.
    composer_.flush();
    composer_.use(nullptr, nullptr); // holds no texture that may go
    // SDL's software renderer blends no premultiplied colour: there the colour is divided back.
    if (SDL_SetTextureBlendMode(o.texture, premultiplied) != 0) {
        // Reads from the current render target, so it must run before the previous target is
        // restored and before this texture is destroyed.
        SDL_Texture* plain = unpremultiplied(o);
        SDL_DestroyTexture(o.texture);
        o.texture = plain;
        o.premultiplied = false;
    }
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    // Only the reading back can leave this null. The result then still carries its sizes, so the
    // texture is what tells a caller that it failed.
    if (o.texture == nullptr) {
        Log::line(std::string("fading outlined texts are drawn stamp by stamp here: ") + SDL_GetError());
        canCompose_ = false;
    }
    return o;
}

SDL_Texture* TextTextures::unpremultiplied(const Outlined& composed)
{
    std::vector<Uint32> pixels(static_cast<std::size_t>(composed.width) * static_cast<std::size_t>(composed.height));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), composed.width * 4) != 0)
        return nullptr;
    for (Uint32& p : pixels) {
        const Uint32 alpha = p >> 24;
        // A clear pixel has no colour to recover, and dividing by its alpha would be a division by
        // zero.
        if (alpha == 0) continue;
        const auto straight = [&](int shift) {
            // Divides with rounding: colour 64 at alpha 128 gives (16320 + 64) / 128 = 128. The
            // cap keeps a channel slightly above its alpha from spilling into the next one.
            return std::min<Uint32>(255, (((p >> shift) & 0xff) * 255 + alpha / 2) / alpha) << shift;
        };
        p = (alpha << 24) | straight(16) | straight(8) | straight(0);
    }
    SDL_Texture* plain =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, composed.width, composed.height);
    if (plain == nullptr || SDL_UpdateTexture(plain, nullptr, pixels.data(), composed.width * 4) != 0 ||
        SDL_SetTextureBlendMode(plain, SDL_BLENDMODE_BLEND) != 0) {
        SDL_DestroyTexture(plain);
        return nullptr;
    }
    return plain;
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
    // With `<=`, a closing line break counts as starting another, empty line: "a\n" measures two
    // lines.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        int w = 0, h = 0;
        if (end > start) TTF_SizeUTF8(f, text.substr(start, end - start).c_str(), &w, &h);
        widest = std::max(widest, w);
        ++lines;
        start = end + 1;
    }
    const float scale = fontSize / static_cast<float>(reference);
    // Two lines at a line skip of 117 make 234 at the reference size, and 46.8 at font size 20.
    // Wrapping plays no part here.
    return glm::vec2(static_cast<float>(widest), static_cast<float>(lines * TTF_FontLineSkip(f))) * scale;
}

// A composition lasts while it is drawn: a fade draws the same one frame after frame, while one
// that also zooms makes a new one every frame, which must not pile up.
void TextTextures::endFrame()
{
    // With 0 frames to keep, whatever this frame didn't draw goes; run after the increment, it
    // would drop everything.
    dropUnused(outlined_, frame_, 0, [](const OutlinedEntry& e) { return e.outlined.texture; });
    ++frame_;
    if (frame_ % 60 != 0) return;
    dropUnused(texts_, frame_, keepFrames, [](const Entry& e) { return e.text.texture; });
}

} // namespace engine
