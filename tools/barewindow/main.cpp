// The floor the game's window is measured against: a bare SDL window and renderer opened the
// way the game opens its own, cleared and presented. Prints one line:
//   bare-window first-present-ns=T peak-rss-kib=K frame-us=F
// T is the wall clock (CLOCK_REALTIME) at the first present, so a caller that notes the time
// before starting it knows the whole start, the loader's work included; F is the median
// clear-and-present frame over FRAMES frames (default 600). With `textured` each frame also
// draws one small textured triangle: what drawing any picture at all costs the renderer.
//   hookstone_bare_window WIDTH HEIGHT [FRAMES] [textured]
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {
long long realtimeNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

long peakRssKib()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}

void clearAndPresent(SDL_Renderer* renderer, SDL_Texture* texture)
{
    SDL_SetRenderDrawColor(renderer, 40, 30, 20, 255);
    SDL_RenderClear(renderer);
    if (texture != nullptr) {
        const SDL_Vertex corners[3] = {{{10, 10}, {255, 255, 255, 255}, {0, 0}},
                                       {{90, 10}, {255, 255, 255, 255}, {1, 0}},
                                       {{10, 90}, {255, 255, 255, 255}, {0, 1}}};
        SDL_RenderGeometry(renderer, texture, corners, 3, nullptr, 0);
    }
    SDL_RenderPresent(renderer);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: hookstone_bare_window WIDTH HEIGHT [FRAMES] [textured]\n");
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    const int frames = argc > 3 ? std::max(1, std::atoi(argv[3])) : 600;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        std::fprintf(stderr, "no window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture* texture = nullptr;
    if (argc > 4 && std::string(argv[4]) == "textured") {
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    clearAndPresent(renderer, texture);
    const long long firstPresent = realtimeNs();
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        const auto start = std::chrono::steady_clock::now();
        clearAndPresent(renderer, texture);
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    std::printf("bare-window first-present-ns=%lld peak-rss-kib=%ld frame-us=%.1f\n", firstPresent, peakRssKib(),
                times[times.size() / 2]);
    if (texture != nullptr) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
