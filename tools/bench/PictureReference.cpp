// The reference of the paced main menu benchmark (scripts/closeupbench.sh),
// run by hand, not a test: a plain SDL program that shows one 1024x768
// picture a frame through SDL_Renderer, paced at 30 frames a second as the
// program's own frame loop is (a tick every 1/30 s, waiting for events in
// between), until SECONDS have passed. The picture is made once in memory
// (a smooth gradient with a little grain, opaque) and drawn whole each frame.
// Its cost is that of the least a game's frame loop can do on this display.
//
//   vorn_picturereference SECONDS [FRAME_COUNT_FILE]
//
// FRAME_COUNT_FILE, when given, holds the number of frames drawn so far
// after every frame, as the program's --frame-count does ("N N").
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const int kWidth = 1024;
const int kHeight = 768;
const double kTick = 1.0 / 30.0;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || std::atof(argv[1]) <= 0) {
        std::fprintf(stderr, "usage: %s SECONDS [FRAME_COUNT_FILE]\n", argv[0]);
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("picture reference", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (renderer == nullptr && window != nullptr) renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == nullptr) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    uint32_t grain = 12345;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            grain = grain * 1103515245u + 12345u;
            const uint32_t noise = (grain >> 16) & 7;
            const uint32_t r = (x * 255 / kWidth + noise) & 0xFF, g = (y * 255 / kHeight + noise) & 0xFF,
                           b = ((x + y) * 255 / (kWidth + kHeight)) & 0xFF;
            pixels[static_cast<size_t>(y) * kWidth + x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    SDL_Texture* picture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    if (picture == nullptr || SDL_UpdateTexture(picture, nullptr, pixels.data(), kWidth * 4) != 0) {
        std::fprintf(stderr, "no texture: %s\n", SDL_GetError());
        return 1;
    }
    const int countFile = argc == 3 ? ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;

    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    const auto now = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency; };
    double nextTick = kTick;
    unsigned frames = 0;
    bool quit = false;
    while (!quit && now() < seconds) {
        const double t = now();
        if (t >= nextTick) {
            nextTick += kTick;
            if (nextTick <= now()) nextTick = now() + kTick;
            SDL_RenderCopy(renderer, picture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
            ++frames;
            if (countFile >= 0) {
                char text[32];
                const int length = std::snprintf(text, sizeof text, "%u %u\n", frames, frames);
                if (length > 0 && ::pwrite(countFile, text, static_cast<size_t>(length), 0) < 0) return 1;
            }
            continue;
        }
        int waitMs = static_cast<int>((nextTick - t) * 1000.0);
        if (waitMs < 1) waitMs = 1;
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, waitMs)) {
            do {
                if (e.type == SDL_QUIT) quit = true;
            } while (SDL_PollEvent(&e));
        }
    }
    if (countFile >= 0) ::close(countFile);
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    std::printf("frames %u\n", frames);
    return 0;
}
