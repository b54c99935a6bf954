#pragma once

#include <glm/glm.hpp>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// Strings rendered in DejaVu Sans (regular or bold) at the pixel size they are drawn, white so
// that the draw's colour tints them, and kept while frames go on drawing them.
class TextTextures {
public:
    enum class Align { Left, Center, Right };
    struct Text {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int lines = 0;
    };

    explicit TextTextures(SDL_Renderer* renderer);
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // Lines wrap at `wrapWidth` pixels (0: only at line breaks). No texture for an empty text or a missing font.
    Text get(const std::string& text, bool bold, int pixelSize, int wrapWidth, Align align);
    void endFrame();
    // The room a text takes at `fontSize`, in the same units: its widest line and its lines' height.
    glm::vec2 measure(const std::string& text, float fontSize, bool bold);

private:
    using Key = std::tuple<std::string, bool, int, int, Align>;
    struct Entry {
        Text text;
        long lastUsed;
    };

    TTF_Font* font(bool bold, int pixelSize);
    Text render(const Key& key);

    SDL_Renderer* renderer_;
    bool ready_ = false;
    std::map<std::pair<bool, int>, TTF_Font*> fonts_;
    std::set<bool> missingFonts_;
    std::map<bool, std::string> fontFiles_; // asked of fontconfig once per weight
    std::map<Key, Entry> texts_;
    long frame_ = 0;
};

} // namespace engine
