// Renders the game's SVG icon into the PNG sizes desktops look for:
//   hookstone_icon_render ICON.svg OUTDIR  ->  OUTDIR/64x64.png, 128x128.png, 256x256.png
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <string>

namespace {
bool render(const char* svg, int size, const std::string& png)
{
    SDL_RWops* in = SDL_RWFromFile(svg, "rb");
    if (in == nullptr) return false;
    SDL_Surface* icon = IMG_LoadSizedSVG_RW(in, size, size);
    // The loader leaves the stream open, so it is closed here, ahead of the null check, to cover a
    // failed load too.
    SDL_RWclose(in);
    if (icon == nullptr) return false;
    const bool saved = IMG_SavePNG(icon, png.c_str()) == 0;
    SDL_FreeSurface(icon);
    return saved;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: hookstone_icon_render ICON.svg OUTDIR\n");
        return 2;
    }
    for (const int size : {64, 128, 256}) {
        const std::string png = std::string(argv[2]) + "/" + std::to_string(size) + "x" + std::to_string(size) + ".png";
        // The first failure ends the run, leaving any smaller sizes already written in place.
        // IMG_GetError reads SDL's own error text, so it also explains a file that could not be
        // opened.
        if (!render(argv[1], size, png)) {
            std::fprintf(stderr, "hookstone_icon_render: cannot render %s as %s: %s\n", argv[1], png.c_str(), IMG_GetError());
            return 1;
        }
    }
    return 0;
}
