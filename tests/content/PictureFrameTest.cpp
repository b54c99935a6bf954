#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The opaque pixels of a picture drawn with a wide margin around its frame (the SVG's viewBox),
// inside the frame and in the margin, which the game never shows.
struct Drawn {
    bool readable = false;
    int inside = 0;
    int outside = 0;
};

Drawn drawWithMargin(const std::string& svg)
{
    constexpr int margin = 60;
    const std::regex root(R"re(<svg\b[^>]*\bwidth="([0-9.]+)"[^>]*\bheight="([0-9.]+)"[^>]*\bviewBox="0 0 ([0-9.]+) ([0-9.]+)")re");
    std::smatch m;
    if (!std::regex_search(svg, m, root)) return {};
    const double w = std::stod(m[3]), h = std::stod(m[4]);
    std::ostringstream widened;
    widened << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w + 2 * margin << "\" height=\"" << h + 2 * margin
            << "\" viewBox=\"" << -margin << ' ' << -margin << ' ' << w + 2 * margin << ' ' << h + 2 * margin << "\"";
    const auto at = static_cast<std::size_t>(m.position(0)), length = static_cast<std::size_t>(m.length(0));
    const std::string text = svg.substr(0, at) + widened.str() + svg.substr(at + length);
    SDL_RWops* in = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* loaded = in != nullptr ? IMG_LoadSVG_RW(in) : nullptr;
    if (in != nullptr) SDL_RWclose(in);
    if (loaded == nullptr) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    Drawn drawn{true, 0, 0};
    const int right = margin + static_cast<int>(w), bottom = margin + static_cast<int>(h);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            if (row[x * 4 + 3] <= 64) continue;
            const bool inside = x >= margin && x < right && y >= margin && y < bottom;
            ++(inside ? drawn.inside : drawn.outside);
        }
    }
    SDL_FreeSurface(rgba);
    return drawn;
}

// A picture is cut to its frame when it is drawn, so a mark drawn past the frame loses that
// part (the legacy help page's header once lost half its question mark). Strokes on an edge
// and tabs that run into the board below them only spill a sliver; a twentieth of the picture
// past its frame is a mark cut off.
TEST(PictureFrameTest, PopupAndButtonPicturesStayInsideTheirFrames)
{
    for (const char* folder : {"sprites/legacy", "sprites/ui"}) {
        const fs::path root = fs::path(HOOKSTONE_DATA_DIR) / "resources";
        for (const auto& entry : fs::directory_iterator(root / folder)) {
            if (entry.path().extension() != ".svg") continue;
            const std::string name = fs::relative(entry.path(), root).string();
            const Drawn drawn = drawWithMargin(readFile(entry.path()));
            ASSERT_TRUE(drawn.readable) << name << ": no width, height and viewBox from 0 0 to read";
            EXPECT_LE(drawn.outside * 20, drawn.inside) << name << " draws " << drawn.outside << " of its "
                                                        << drawn.inside + drawn.outside << " pixels outside its frame";
        }
    }
}

} // namespace
