#pragma once

#include "engine/backend/GeometryBatch.h"

#include <glm/glm.hpp>

#include <array>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// Strings rendered in DejaVu Sans (regular or bold) at the pixel size they are drawn, white so
// that the draw's colour tints them, and kept while frames go on drawing them. A text with a
// rim is drawn as its glyphs stamped in the rim's colour around their place, then the glyphs
// in the fill's colour.
class TextTextures {
public:
    enum class Align { Left, Center, Right };
    struct Text {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int lines = 0;
        long id = 0; // never the same for two renderings
    };
    // A text and its rim in one texture; the glyphs lie `margin` pixels in from its corner. Its
    // colour is premultiplied by alpha (and blended so), and a draw's colour (a, a, a, a) fades it
    // by a; where the renderer has no such blending, it is plain and (1, 1, 1, a) fades it.
    struct Outlined {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int margin = 0;
        bool premultiplied = true;
    };

    // Where the rim's stamps go, in pixels from the glyphs' place: around a circle of the rim's
    // width (and a half-size one inside it for a wide rim), close enough to join into one band.
    static std::vector<glm::vec2> rimStamps(float rim);

    explicit TextTextures(SDL_Renderer* renderer);
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // Lines wrap at `wrapWidth` pixels (0: only at line breaks). No texture for an empty text or a missing font.
    Text get(const std::string& text, bool bold, int pixelSize, int wrapWidth, Align align);
    // The glyphs drawn at `size` pixels with their rim and fill, composed once, so that a fading
    // text can take its alpha in one draw: stamps drawn one over another at partial alpha make
    // the rim more opaque than the fill. The colours are the ones at full opacity. Empty where
    // the renderer can't compose (no render targets).
    Outlined outlined(const Text& glyphs, const glm::vec2& size, float rim, const glm::vec4& fill, const glm::vec4& rimColor);
    void endFrame();
    // The room a text takes at `fontSize`, in the same units: its widest line and its lines' height.
    glm::vec2 measure(const std::string& text, float fontSize, bool bold);

private:
    using Key = std::tuple<std::string, bool, int, int, Align>;
    struct Entry {
        Text text;
        long lastUsed;
    };

    // The glyphs' rendering, their drawn size and rim, and the colours as bytes.
    using OutlinedKey = std::tuple<long, float, float, float, std::array<unsigned char, 8>>;
    struct OutlinedEntry {
        Outlined outlined;
        long lastUsed;
    };

    TTF_Font* font(bool bold, int pixelSize);
    Text render(const Key& key);
    Outlined compose(const Text& glyphs, const glm::vec2& size, float rim, const glm::vec4& fill, const glm::vec4& rimColor);
    // The composition being drawn, read back with its colour divided by its alpha, in a texture
    // blended as usual; null when it can't be read.
    SDL_Texture* unpremultiplied(const Outlined& composed);

    SDL_Renderer* renderer_;
    bool ready_ = false;
    std::map<std::pair<bool, int>, TTF_Font*> fonts_;
    std::set<bool> missingFonts_;
    std::map<bool, std::string> fontFiles_; // asked of fontconfig once per weight
    std::map<Key, Entry> texts_;
    std::map<OutlinedKey, OutlinedEntry> outlined_;
    // Draws the compositions into their textures.
    GeometryBatch composer_;
    // Cleared for good by the first composition the renderer refuses.
    bool canCompose_ = true;
    long nextId_ = 1;
    long frame_ = 0;
};

} // namespace engine
