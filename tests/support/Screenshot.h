/*
 * Loads an image into a 32-bit RGBA surface and gives its colours by pixel or by world position,
 * with a printer for Rgb values. Ask loaded() first: the size and colour readers dereference the
 * surface, which stays null when the file can't be loaded.
 */
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <ostream>
#include <string>

struct Rgb {
    int r, g, b;
};

inline std::ostream& operator<<(std::ostream& o, const Rgb& c)
{
    return o << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A window test's screenshot read back with SDL_image, pixel by pixel or in world units.
class Screenshot {
public:
    explicit Screenshot(const std::string& file)
    {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (loaded == nullptr) return;
        pixels_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    ~Screenshot() { SDL_FreeSurface(pixels_); }
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    bool loaded() const { return pixels_ != nullptr; }
    int width() const { return pixels_->w; }
    int height() const { return pixels_->h; }
    Rgb at(int x, int y) const
    {
        // Rows are pitch bytes apart, which may be more than width times 4.
        const auto* p = static_cast<const Uint8*>(pixels_->pixels) + y * pixels_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    // 2.4 world units from the centre to the top edge.
    Rgb world(float x, float y) const
    {
        // World y grows upwards and rows grow downwards, hence the minus. At 800 x 480 a unit is
        // 100 pixels, so (1, 1) reads pixel (500, 140).
        const float ppu = static_cast<float>(height()) / 4.8f;
        return at(static_cast<int>(width() / 2.0f + x * ppu), static_cast<int>(height() / 2.0f - y * ppu));
    }

private:
    SDL_Surface* pixels_ = nullptr;
};
