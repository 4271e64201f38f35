// Draws a 1024x768 scene of N textured, tinted, rotated sprites through the
// graph server, and the same scene through SDL_Renderer, and reports the
// time per frame of each. Run by hand (scripts/bench.sh); not a test.
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "GuiBench.h"
#include "device/ID3DXSprite.h"
#include "device/IDirect3DDevice8.h"
#include "device/IDirect3DTexture8.h"
#include "platform/MacEventLoop.h"
#include "platform/MacUtils.h"
#include "vorn/app/aApplication.h"
#include "vorn/gfx/aFont.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gfx/aImage.h"
#include "vorn/particles/aParticleSystem.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kSize = 64;
constexpr int kWarmupFrames = 5;
constexpr int kFrames = 30;

struct Placement {
    float x, y, angle, scale;
    uint32_t tint;
};

std::vector<Placement> scene(int count) {
    std::vector<Placement> out;
    std::srand(7);
    for (int i = 0; i < count; ++i) {
        const uint32_t tint = 0xFF000000u | (static_cast<uint32_t>(std::rand()) & 0xFFFFFFu);
        out.push_back({static_cast<float>(std::rand() % (kWidth - kSize)),
                       static_cast<float>(std::rand() % (kHeight - kSize)),
                       static_cast<float>(std::rand() % 628) / 100.0f,
                       0.5f + static_cast<float>(std::rand() % 100) / 100.0f, tint});
    }
    return out;
}

uint32_t texel(int x, int y) {
    // A soft disc, white to transparent.
    const float dx = static_cast<float>(x) - kSize / 2.0f, dy = static_cast<float>(y) - kSize / 2.0f;
    const float d = std::sqrt(dx * dx + dy * dy) / (kSize / 2.0f);
    const uint32_t a = d >= 1.0f ? 0u : static_cast<uint32_t>(255.0f * (1.0f - d));
    return (a << 24) | 0xFFFFFFu;
}

class BenchApp : public aApplication {
public:
    void DisplayErrorMsg(long) override {}
};

double graphServerFrameMs(int count) {
    aGraphServer graph(kWidth, kHeight, false, true, "vorn bench", 101, false, false);
    IDirect3DTexture8* texture = nullptr;
    if (D3DXCreateTexture(graph.getDevice(), kSize, kSize, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture) < 0) {
        std::fprintf(stderr, "no texture\n");
        std::exit(1);
    }
    D3DLOCKED_RECT locked{};
    texture->LockRect(0, &locked, nullptr, 0);
    auto* pixels = static_cast<uint32_t*>(locked.pBits);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) pixels[y * kSize + x] = texel(x, y);
    texture->UnlockRect(0);

    const std::vector<Placement> sprites = scene(count);
    ID3DXSprite* sprite = graph.getSprite();
    Clock::time_point start;
    for (int frame = 0; frame < kWarmupFrames + kFrames; ++frame) {
        if (frame == kWarmupFrames) start = Clock::now();
        graph.beginScene();
        for (const Placement& p : sprites) {
            const D3DXVECTOR2 scaling(p.scale, p.scale);
            const D3DXVECTOR2 centre(kSize * p.scale / 2.0f, kSize * p.scale / 2.0f);
            const D3DXVECTOR2 position(p.x, p.y);
            sprite->Draw(texture, nullptr, &scaling, &centre, p.angle, &position, p.tint);
        }
        graph.endScene();
        MacDispatchPendingEvents();
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kFrames;
    texture->Release();
    return ms;
}

double sdlRendererFrameMs(int count) {
    // The same work as the device does: linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window = SDL_CreateWindow("SDL_Renderer bench", 0, 0, kWidth, kHeight, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, 0);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
    std::vector<uint32_t> pixels(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) pixels[y * kSize + x] = texel(x, y);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kSize * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);

    const std::vector<Placement> sprites = scene(count);
    Clock::time_point start;
    for (int frame = 0; frame < kWarmupFrames + kFrames; ++frame) {
        if (frame == kWarmupFrames) start = Clock::now();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Placement& p : sprites) {
            SDL_SetTextureColorMod(texture, (p.tint >> 16) & 0xFF, (p.tint >> 8) & 0xFF, p.tint & 0xFF);
            const int size = static_cast<int>(kSize * p.scale);
            const SDL_Rect dst{static_cast<int>(p.x), static_cast<int>(p.y), size, size};
            SDL_RenderCopyEx(renderer, texture, nullptr, &dst, -p.angle * 180.0 / 3.14159, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderPresent(renderer);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kFrames;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::printf("  (SDL_Renderer backend: %s)\n", info.name);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return ms;
}

// `systems` particle systems of `particles` live particles each, spread over
// the screen, stepped at 60 steps a second and drawn every frame.
double particleFrameMs(int systems, int particles) {
    aGraphServer graph(kWidth, kHeight, false, true, "vorn bench", 101, false, false);
    aImage disc;
    aImage::LockInfo info;
    if (!disc.create(kSize, kSize) || !disc.lock(info)) {
        std::fprintf(stderr, "no particle image\n");
        std::exit(1);
    }
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) info.pixels[y * info.pitch + x] = texel(x, y);
    disc.unlock();

    const std::filesystem::path file = std::filesystem::temp_directory_path() / "vorn_bench.psys";
    std::ofstream(file) << "max_particles " << particles << "\nemit_per_sec " << particles
                        << "\nfps 60\nemitter_life 0\nparticle_life 1000 1000\nvelocity 5 40\nsize 0.25 0.25 0\n"
                           "color FFFFC040 80FF4020 1 1\nspin 0 6 1\nblend_mode 1\n";
    std::srand(7);
    std::vector<std::unique_ptr<aParticleSystem>> effects;
    for (int i = 0; i < systems; ++i) {
        effects.push_back(std::make_unique<aParticleSystem>(file.string(), nullptr, ""));
        effects.back()->SetImage(&disc, nullptr);
        effects.back()->FireAt(
            D3DXVECTOR2(static_cast<float>(64 + (i % 5) * 224), static_cast<float>(96 + (i / 5) * 192)));
    }
    std::filesystem::remove(file);

    Clock::time_point start;
    for (int frame = 0; frame < kWarmupFrames + kFrames; ++frame) {
        if (frame == kWarmupFrames) start = Clock::now();
        graph.beginScene();
        for (auto& effect : effects) {
            effect->Update(1.0f / 60.0f);
            effect->Render();
        }
        graph.endScene();
        MacDispatchPendingEvents();
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kFrames;
}

// A full screen of text: as many lines of printable characters as fit, in
// a font made by the font maker at the given pixel height.
double textFrameMs(int pixelHeight, int& linesOut, int& charsOut) {
    aGraphServer graph(kWidth, kHeight, false, true, "vorn bench", 101, false, false);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vorn_bench_font";
    std::filesystem::create_directories(folder);
    const std::string command = "python3 '" VORN_SOURCE_DIR "/tools/fontmaker/fontmaker.py' --out '" + folder.string() +
                                "' --name Bench --size " + std::to_string(pixelHeight) + " >/dev/null";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "the font maker failed\n");
        std::exit(1);
    }
    aFont font((folder / "Bench.ini").string());
    if (font.getFontHeight() <= 0) {
        std::fprintf(stderr, "no font\n");
        std::exit(1);
    }
    std::filesystem::remove_all(folder);

    std::string line;
    for (char c = 32; static_cast<int>(line.size()) < 400; c = c == 126 ? 32 : static_cast<char>(c + 1)) line += c;
    // Cut the line to the screen width.
    while (line.size() > 1 && font.getTextRect(line).x > kWidth) line.pop_back();
    const float step = font.getTextRect(line).y;
    const int lines = step > 0 ? static_cast<int>(kHeight / step) : 0;
    linesOut = lines;
    charsOut = lines * static_cast<int>(line.size());

    Clock::time_point start;
    for (int frame = 0; frame < kWarmupFrames + kFrames; ++frame) {
        if (frame == kWarmupFrames) start = Clock::now();
        graph.beginScene();
        for (int i = 0; i < lines; ++i) font.print(0, static_cast<float>(i) * step, line);
        graph.endScene();
        MacDispatchPendingEvents();
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kFrames;
}

}  // namespace

int main(int argc, char** argv) {
    BenchApp app;
    std::vector<int> counts = {500, 2000, 8000};
    if (argc > 1) {
        counts.clear();
        for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
    }
    std::printf("%8s %16s %16s %16s %8s\n", "sprites", "vorn ms/frame", "draws/frame", "SDL ms/frame", "ratio");
    for (int count : counts) {
        IDirect3DDevice8::resetDrawCallCount();
        const double vorn = graphServerFrameMs(count);
        const double draws = static_cast<double>(IDirect3DDevice8::drawCallCount()) / (kWarmupFrames + kFrames);
        const double sdl = sdlRendererFrameMs(count);
        std::printf("%8d %16.2f %16.0f %16.2f %8.2f\n", count, vorn, draws, sdl, vorn / sdl);
    }

    IDirect3DDevice8::resetDrawCallCount();
    const double particles = particleFrameMs(20, 1000);
    const double particleDraws = static_cast<double>(IDirect3DDevice8::drawCallCount()) / (kWarmupFrames + kFrames);
    std::printf("particles: 20 systems x 1000 particles %8.2f ms/frame %6.0f draws/frame\n", particles, particleDraws);

    IDirect3DDevice8::resetDrawCallCount();
    int lines = 0, chars = 0;
    const double text = textFrameMs(16, lines, chars);
    const double textDraws = static_cast<double>(IDirect3DDevice8::drawCallCount()) / (kWarmupFrames + kFrames);
    std::printf("text: %d lines, %d characters %8.2f ms/frame %6.0f draws/frame\n", lines, chars, text, textDraws);

    runGuiBench();
    MacShutdownPlatform();
    return 0;
}
