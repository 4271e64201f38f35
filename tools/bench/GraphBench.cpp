// The drawing benchmark, run by hand (scripts/bench.sh); not a test.
//
// Every scene runs in a process of its own, started fresh as the game is:
// a scene run after others in one process finds the allocator already warmed
// by them and reports a time the game never sees. Each scene draws a number
// of frames to warm up and then times at least 120 more, reporting per frame
// the wall time, the CPU time of the whole process (the driver's threads
// included), the page faults, the draw submissions and the texture uploads.
// A scene and its reference run in turn a few rounds; the round of least
// wall time of each counts, as other work on the machine only adds to it,
// and beside it the median of the rounds' ratios (each round's scene against
// the reference run right after it), which a busy machine moves less.
//
//   vorn_bench [--frames N] [--rounds N] [SPRITES ...]
//
// Scenes and what each is measured against:
//   - N textured, tinted, rotated sprites of one texture, and of 64 distinct
//     textures taken in turn (a room: many pictures, not one sheet), through
//     the graph server, against the same sprites through SDL_Renderer;
//   - 20 particle systems of 1000 live particles, against the same quads
//     drawn as one batched draw;
//   - a full screen of text, against the same glyph quads drawn as one
//     batched draw;
//   - the idle main menu of the game (the real program's application on the
//     demo data, its first-start prompt closed with Escape), at 10 s and at
//     60 s of menu time with a fixed frame time: CPU per frame of the whole
//     process, the screens of pixels the frame covers (fragments drawn,
//     counted by an occlusion query) and the draws
//     (`vorn_bench --scene menu SECONDS` runs one alone; `vorn_bench menu`
//     only the menu rows);
//   - last, the GUI scene (GuiBench.cpp), which prints its own figures, and
//     the GUI editing scene: a paste of 1 MB into an edit box and into a
//     memo, and 10 000 rows into a list box unsorted and sorted
//     (`vorn_bench --scene gui-edit [CHARACTERS [ROWS]]` runs it alone).
// "submit us/item" is the CPU time of the drawing calls of the frame alone
// (the sprites gathered, SDL_Renderer's commands queued) per item.
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GuiBench.h"
#include "game/shell/cMain.h"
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
constexpr int kWarmupFrames = 10;
constexpr int kMinFrames = 120;
constexpr int kRounds = 3;
constexpr int kRoomTextures = 64;
constexpr int kParticleSystems = 20;
constexpr int kParticles = 1000;
// The GUI editing scene: a paste of 1 MB of text, a list of 10 000 rows.
constexpr int kPasteChars = 1 << 20;
constexpr int kListRows = 10000;
constexpr int kTextHeight = 16;

int g_frames = kMinFrames;

double seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

long pageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// What one scene measured, per frame.
struct Result {
    double wallMs = 0;
    double cpuMs = 0;
    double faults = 0;
    double draws = 0;
    double uploads = 0;
    double submitUs = 0;  // per item; 0 when not measured
    double screens = 0;   // pixels drawn in screens of kWidth x kHeight; 0 when not measured
};

// Times the frames of a scene: warm-up frames first, then the measured ones.
// `frame(measured)` draws one frame; `submitted` is what it adds to the
// submit time (seconds of this thread's CPU).
class FrameTimer {
public:
    template <class Frame>
    Result run(Frame frame, int items) {
        double submitted = 0;
        for (int i = 0; i < kWarmupFrames; ++i) frame(submitted);
        submitted = 0;
        IDirect3DDevice8::resetDrawCallCount();
        IDirect3DTexture8::resetUploadCounts();
        const Clock::time_point start = Clock::now();
        const double cpu = seconds(CLOCK_PROCESS_CPUTIME_ID);
        const long faults = pageFaults();
        for (int i = 0; i < g_frames; ++i) frame(submitted);
        Result r;
        const double n = g_frames;
        r.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / n;
        r.cpuMs = (seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu) * 1000.0 / n;
        r.faults = static_cast<double>(pageFaults() - faults) / n;
        r.draws = static_cast<double>(IDirect3DDevice8::drawCallCount()) / n;
        r.uploads = static_cast<double>(IDirect3DTexture8::uploadCount()) / n;
        r.submitUs = items > 0 ? submitted * 1e6 / n / items : 0;
        return r;
    }
};

// Measures this thread's CPU time of a part of a frame.
class SubmitClock {
public:
    explicit SubmitClock(double& total) : m_total(total), m_start(seconds(CLOCK_THREAD_CPUTIME_ID)) {}
    ~SubmitClock() { m_total += seconds(CLOCK_THREAD_CPUTIME_ID) - m_start; }
    SubmitClock(const SubmitClock&) = delete;
    SubmitClock& operator=(const SubmitClock&) = delete;

private:
    double& m_total;
    double m_start;
};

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

// Texture `which` of a scene: a soft disc, transparent at the rim; each of
// the room's textures has a colour of its own.
uint32_t texel(int x, int y, int which) {
    const float dx = static_cast<float>(x) - kSize / 2.0f, dy = static_cast<float>(y) - kSize / 2.0f;
    const float d = std::sqrt(dx * dx + dy * dy) / (kSize / 2.0f);
    const uint32_t a = d >= 1.0f ? 0u : static_cast<uint32_t>(255.0f * (1.0f - d));
    const uint32_t rgb = which == 0 ? 0xFFFFFFu : 0x404040u | ((static_cast<uint32_t>(which) * 0x2F4B7Du) & 0xBFBFBFu);
    return (a << 24) | rgb;
}

std::vector<uint32_t> texturePixels(int which) {
    std::vector<uint32_t> pixels(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) pixels[y * kSize + x] = texel(x, y, which);
    return pixels;
}

class BenchApp : public aApplication {
public:
    void DisplayErrorMsg(long) override {}
};

// A scratch folder of this run, removed at the end.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorn_bench.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        m_path = pattern;
    }
    ~ScratchDir() { std::filesystem::remove_all(m_path); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// --- Sprites ------------------------------------------------------------------

Result graphServerSprites(int count, int textures) {
    aGraphServer graph(kWidth, kHeight, false, true, "vorn bench", 101, false, false);
    std::vector<IDirect3DTexture8*> made;
    for (int t = 0; t < textures; ++t) {
        IDirect3DTexture8* texture = nullptr;
        if (D3DXCreateTexture(graph.getDevice(), kSize, kSize, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture) < 0) {
            std::fprintf(stderr, "no texture\n");
            std::exit(1);
        }
        D3DLOCKED_RECT locked{};
        texture->LockRect(0, &locked, nullptr, 0);
        const std::vector<uint32_t> pixels = texturePixels(textures == 1 ? 0 : t + 1);
        std::memcpy(locked.pBits, pixels.data(), pixels.size() * 4);
        texture->UnlockRect(0);
        made.push_back(texture);
    }

    const std::vector<Placement> sprites = scene(count);
    ID3DXSprite* sprite = graph.getSprite();
    const Result r = FrameTimer().run(
        [&](double& submitted) {
            graph.beginScene();
            {
                SubmitClock clock(submitted);
                for (size_t i = 0; i < sprites.size(); ++i) {
                    const Placement& p = sprites[i];
                    const D3DXVECTOR2 scaling(p.scale, p.scale);
                    const D3DXVECTOR2 centre(kSize * p.scale / 2.0f, kSize * p.scale / 2.0f);
                    const D3DXVECTOR2 position(p.x, p.y);
                    sprite->Draw(made[i % made.size()], nullptr, &scaling, &centre, p.angle, &position, p.tint);
                }
            }
            graph.endScene();
            MacDispatchPendingEvents();
        },
        count);
    for (IDirect3DTexture8* texture : made) texture->Release();
    return r;
}

Result sdlRendererSprites(int count, int textures) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        std::exit(1);
    }
    // The same work as the device does: linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window = SDL_CreateWindow("SDL_Renderer bench", 0, 0, kWidth, kHeight, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, 0);
    std::vector<SDL_Texture*> made;
    for (int t = 0; t < textures; ++t) {
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
        const std::vector<uint32_t> pixels = texturePixels(textures == 1 ? 0 : t + 1);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), kSize * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        made.push_back(texture);
    }

    const std::vector<Placement> sprites = scene(count);
    const Result r = FrameTimer().run(
        [&](double& submitted) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            {
                SubmitClock clock(submitted);
                for (size_t i = 0; i < sprites.size(); ++i) {
                    const Placement& p = sprites[i];
                    SDL_Texture* texture = made[i % made.size()];
                    SDL_SetTextureColorMod(texture, (p.tint >> 16) & 0xFF, (p.tint >> 8) & 0xFF, p.tint & 0xFF);
                    const int size = static_cast<int>(kSize * p.scale);
                    const SDL_Rect dst{static_cast<int>(p.x), static_cast<int>(p.y), size, size};
                    SDL_RenderCopyEx(renderer, texture, nullptr, &dst, -p.angle * 180.0 / 3.14159, nullptr,
                                     SDL_FLIP_NONE);
                }
            }
            SDL_RenderPresent(renderer);
            SDL_Event e;
            while (SDL_PollEvent(&e)) {}
        },
        count);
    for (SDL_Texture* texture : made) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return r;
}

// --- One batched draw, the floor of a scene -------------------------------------

// A quad's corner as the floor draws it: position, texel, colour.
struct FloorVertex {
    float x, y;
    float u, v;
    uint8_t rgba[4];
};

void setColour(FloorVertex& v, uint32_t argb) {
    v.rgba[0] = static_cast<uint8_t>(argb >> 16);
    v.rgba[1] = static_cast<uint8_t>(argb >> 8);
    v.rgba[2] = static_cast<uint8_t>(argb);
    v.rgba[3] = static_cast<uint8_t>(argb >> 24);
}

// Draws the quads with one texture in one call, in the graph server's state
// (its projection, blending and texture stage) with the blend mode given.
void drawFloor(aGraphServer& graph, IDirect3DTexture8* texture, const std::vector<FloorVertex>& quads, int blendMode) {
    IDirect3DDevice8* device = graph.getDevice();
    graph.setBlendMode(blendMode);
    // Binds the texture and uploads it if it changed.
    device->SetTexture(0, texture);
    IDirect3DDevice8::Scope scope(device);
    device->flushPending();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, sizeof(FloorVertex), &quads[0].x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(FloorVertex), &quads[0].u);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(FloorVertex), &quads[0].rgba[0]);
    IDirect3DDevice8::countDrawCall();
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(quads.size()));
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glColor4f(1, 1, 1, 1);
}

// --- Particles ----------------------------------------------------------------

// `kParticleSystems` systems of `kParticles` live particles each, spread over
// the screen, stepped at 60 steps a second, drawn every frame by the engine
// or, for the floor, as one batched draw of the same quads.
Result particles(bool floor) {
    aGraphServer graph(kWidth, kHeight, false, true, "vorn bench", 101, false, false);
    aImage disc;
    aImage::LockInfo info;
    if (!disc.create(kSize, kSize) || !disc.lock(info)) {
        std::fprintf(stderr, "no particle image\n");
        std::exit(1);
    }
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) info.pixels[y * info.pitch + x] = texel(x, y, 0);
    disc.unlock();

    std::vector<std::unique_ptr<aParticleSystem>> effects;
    {
        ScratchDir scratch;
        const std::filesystem::path file = scratch.path() / "bench.psys";
        std::ofstream(file) << "max_particles " << kParticles << "\nemit_per_sec " << kParticles
                            << "\nfps 60\nemitter_life 0\nparticle_life 1000 1000\nvelocity 5 40\nsize 0.25 0.25 0\n"
                               "color FFFFC040 80FF4020 1 1\nspin 0 6 1\nblend_mode 1\n";
        std::srand(7);
        for (int i = 0; i < kParticleSystems; ++i) {
            effects.push_back(std::make_unique<aParticleSystem>(file.string(), nullptr, ""));
            effects.back()->SetImage(&disc, nullptr);
            effects.back()->FireAt(
                D3DXVECTOR2(static_cast<float>(64 + (i % 5) * 224), static_cast<float>(96 + (i / 5) * 192)));
        }
    }

    IDirect3DTexture8* texture = disc.GetImageValue()->textures[aImage::TEX_BASE]->texture;
    std::vector<FloorVertex> quads;
    quads.reserve(4 * kParticleSystems * kParticles);
    const float hw = kSize / 2.0f, hh = kSize / 2.0f;
    return FrameTimer().run(
        [&](double& submitted) {
            graph.beginScene();
            for (auto& effect : effects) effect->Update(1.0f / 60.0f);
            {
                SubmitClock clock(submitted);
                if (!floor) {
                    for (auto& effect : effects) effect->Render();
                } else {
                    // The corners as the systems compute them, in quad order.
                    quads.clear();
                    for (auto& effect : effects)
                        for (const aParticle* p = effect->GetActiveParticles(); p != nullptr; p = p->next) {
                            const float ca = p->size * std::cos(p->rotation);
                            const float sa = p->size * std::sin(p->rotation);
                            const float x = p->position.x, y = p->position.y;
                            FloorVertex v[4] = {
                                {x - hw * ca + hh * sa, y - hw * sa - hh * ca, 0, 0, {}},
                                {x + hw * ca + hh * sa, y + hw * sa - hh * ca, kSize, 0, {}},
                                {x + hw * ca - hh * sa, y + hw * sa + hh * ca, kSize, kSize, {}},
                                {x - hw * ca - hh * sa, y - hw * sa + hh * ca, 0, kSize, {}},
                            };
                            for (FloorVertex& corner : v) {
                                setColour(corner, p->color);
                                quads.push_back(corner);
                            }
                        }
                    drawFloor(graph, texture, quads, 1);
                }
            }
            graph.endScene();
            MacDispatchPendingEvents();
        },
        kParticleSystems * kParticles);
}

// --- Text -------------------------------------------------------------------------

// The sprite batch of the graph server, keeping what it is asked to draw
// while `recording` is set.
struct SpriteCall {
    IDirect3DTexture8* texture;
    RECT source;
    D3DXVECTOR2 scaling;
    D3DXVECTOR2 position;
    D3DCOLOR colour;
};
bool g_recording = false;
std::vector<SpriteCall> g_calls;

class RecordingSprite : public ID3DXSprite {
public:
    using ID3DXSprite::ID3DXSprite;
    HRESULT Draw(IDirect3DTexture8* texture, const RECT* source, const D3DXVECTOR2* scaling, const D3DXVECTOR2* centre,
                 float rotation, const D3DXVECTOR2* translation, D3DCOLOR colour) override {
        if (g_recording && source != nullptr && scaling != nullptr && translation != nullptr && rotation == 0.0f)
            g_calls.push_back({texture, *source, *scaling, *translation, colour});
        return ID3DXSprite::Draw(texture, source, scaling, centre, rotation, translation, colour);
    }
};

// A full screen of text: as many lines of printable characters as fit, in
// a font made by the font maker at kTextHeight pixels, drawn by the engine
// or, for the floor, as one batched draw of the glyph quads the engine drew.
Result text(bool floor, int& linesOut, int& charsOut) {
    aGraphServer::s_createSprite = [](IDirect3DDevice8* device, ID3DXSprite** sprite) -> HRESULT {
        *sprite = new RecordingSprite(device);
        return D3D_OK;
    };
    aGraphServer graph(kWidth, kHeight, false, true, "vorn bench", 101, false, false);
    ScratchDir scratch;
    const std::string command = "python3 '" VORN_SOURCE_DIR "/tools/fontmaker/fontmaker.py' --out '" +
                                scratch.path().string() + "' --name Bench --size " + std::to_string(kTextHeight) +
                                " >/dev/null";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "the font maker failed\n");
        std::exit(1);
    }
    aFont font((scratch.path() / "Bench.ini").string());
    if (font.getFontHeight() <= 0) {
        std::fprintf(stderr, "no font\n");
        std::exit(1);
    }

    std::string line;
    for (char c = 32; static_cast<int>(line.size()) < 400; c = c == 126 ? 32 : static_cast<char>(c + 1)) line += c;
    // Cut the line to the screen width.
    while (line.size() > 1 && font.getTextRect(line).x > kWidth) line.pop_back();
    const float step = font.getTextRect(line).y;
    const int lines = step > 0 ? static_cast<int>(kHeight / step) : 0;
    linesOut = lines;
    charsOut = lines * static_cast<int>(line.size());
    auto printAll = [&] {
        for (int i = 0; i < lines; ++i) font.print(0, static_cast<float>(i) * step, line);
    };

    // One frame drawn by the engine tells the floor what to draw, as the
    // sprite batch places it: whole-pixel corners, whole-pixel sizes.
    g_recording = true;
    graph.beginScene();
    printAll();
    graph.endScene();
    g_recording = false;
    std::vector<FloorVertex> quads;
    for (const SpriteCall& call : g_calls) {
        const auto x = static_cast<float>(static_cast<int>(call.position.x));
        const auto y = static_cast<float>(static_cast<int>(call.position.y));
        const auto sw = static_cast<float>(call.source.right - call.source.left);
        const auto sh = static_cast<float>(call.source.bottom - call.source.top);
        const auto w = static_cast<float>(static_cast<int>(call.scaling.x * sw));
        const auto h = static_cast<float>(static_cast<int>(call.scaling.y * sh));
        const auto left = static_cast<float>(call.source.left), top = static_cast<float>(call.source.top);
        FloorVertex v[4] = {{x, y, left, top, {}},
                            {x + w, y, left + sw, top, {}},
                            {x + w, y + h, left + sw, top + sh, {}},
                            {x, y + h, left, top + sh, {}}};
        for (FloorVertex& corner : v) {
            setColour(corner, call.colour);
            quads.push_back(corner);
        }
    }
    if (floor && (g_calls.empty() || g_calls.front().texture == nullptr)) {
        std::fprintf(stderr, "no glyphs recorded\n");
        std::exit(1);
    }
    IDirect3DTexture8* texture = g_calls.empty() ? nullptr : g_calls.front().texture;

    return FrameTimer().run(
        [&](double& submitted) {
            graph.beginScene();
            {
                SubmitClock clock(submitted);
                if (floor)
                    drawFloor(graph, texture, quads, 0);
                else
                    printAll();
            }
            graph.endScene();
            MacDispatchPendingEvents();
        },
        charsOut);
}

// --- The idle main menu ----------------------------------------------------------

// The menu is up after the loading frames the end-to-end tests wait too;
// Escape then closes the first start's name prompt and the menu's clock
// counts from there, at the game's longest step a frame.
constexpr int kMenuLoadingFrames = 150;
constexpr int kMenuShownFrame = kMenuLoadingFrames + 2;
constexpr float kMenuFrameTime = 0.04f;
// The frames measured, ending at the menu time asked for.
constexpr int kMenuWindow = 50;

// The game's application, measuring the frames first+1 .. last: from the
// end of frame `first` to the end of frame `last`, each counted from the
// start of its frame move, the sleep of the frame loop included.
class MenuBench : public cMain {
public:
    MenuBench(int first, int last) : m_first(first), m_last(last) {}
    Result result() const { return m_result; }
    bool measured() const { return m_done; }

    int Render() override {
        ++m_frame;
        const bool measuring = m_frame > m_first && m_frame <= m_last;
        if (measuring) beginCount();
        const int rendered = cMain::Render();
        if (measuring) endCount();
        if (m_frame == m_first) start();
        if (m_frame == m_last) stop();
        return rendered;
    }

private:
    void start() {
        IDirect3DDevice8::resetDrawCallCount();
        IDirect3DTexture8::resetUploadCounts();
        m_wall = Clock::now();
        m_cpu = seconds(CLOCK_PROCESS_CPUTIME_ID);
        m_faults = pageFaults();
        m_pixels = 0;
    }
    void stop() {
        const double n = m_last - m_first;
        m_result.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - m_wall).count() / n;
        m_result.cpuMs = (seconds(CLOCK_PROCESS_CPUTIME_ID) - m_cpu) * 1000.0 / n;
        m_result.faults = static_cast<double>(pageFaults() - m_faults) / n;
        m_result.draws = static_cast<double>(IDirect3DDevice8::drawCallCount()) / n;
        m_result.uploads = static_cast<double>(IDirect3DTexture8::uploadCount()) / n;
        m_result.screens = static_cast<double>(m_pixels) / n / (kWidth * kHeight);
        m_done = true;
    }
    IDirect3DDevice8* device() const { return GetGraphServer() != nullptr ? GetGraphServer()->getDevice() : nullptr; }
    // Fragments drawn between the two, blended ones included; the count is
    // read at once (the frame has been presented, so little is waited for).
    void beginCount() {
        IDirect3DDevice8* d = device();
        if (d == nullptr) return;
        IDirect3DDevice8::Scope scope(d);
        if (m_query == 0) {
            m_gen = reinterpret_cast<PFNGLGENQUERIESPROC>(SDL_GL_GetProcAddress("glGenQueries"));
            m_begin = reinterpret_cast<PFNGLBEGINQUERYPROC>(SDL_GL_GetProcAddress("glBeginQuery"));
            m_end = reinterpret_cast<PFNGLENDQUERYPROC>(SDL_GL_GetProcAddress("glEndQuery"));
            m_get = reinterpret_cast<PFNGLGETQUERYOBJECTUIVPROC>(SDL_GL_GetProcAddress("glGetQueryObjectuiv"));
            if (m_gen == nullptr || m_begin == nullptr || m_end == nullptr || m_get == nullptr) return;
            m_gen(1, &m_query);
        }
        d->flushPending();
        m_begin(GL_SAMPLES_PASSED, m_query);
        m_counting = true;
    }
    void endCount() {
        IDirect3DDevice8* d = device();
        if (!m_counting || d == nullptr) return;
        IDirect3DDevice8::Scope scope(d);
        d->flushPending();
        m_end(GL_SAMPLES_PASSED);
        GLuint samples = 0;
        m_get(m_query, GL_QUERY_RESULT, &samples);
        m_pixels += samples;
        m_counting = false;
    }

    int m_first;
    int m_last;
    int m_frame = 0;
    bool m_done = false;
    bool m_counting = false;
    Result m_result;
    Clock::time_point m_wall;
    double m_cpu = 0;
    long m_faults = 0;
    unsigned long long m_pixels = 0;
    GLuint m_query = 0;
    PFNGLGENQUERIESPROC m_gen = nullptr;
    PFNGLBEGINQUERYPROC m_begin = nullptr;
    PFNGLENDQUERYPROC m_end = nullptr;
    PFNGLGETQUERYOBJECTUIVPROC m_get = nullptr;
};

// Runs the program's menu until `menuSeconds` of menu time and measures
// the last kMenuWindow frames before it.
Result menu(int menuSeconds) {
    const int last = kMenuShownFrame + static_cast<int>(static_cast<float>(menuSeconds) / kMenuFrameTime + 0.5f);
    const int first = std::max(kMenuShownFrame, last - kMenuWindow);
    ScratchDir scratch;
    // The data tree is found through the variable (the file server reads
    // --home from the process's own command line, this benchmark's): the
    // project's data/ unless VORN_HOME names another. The profiles and the
    // log go to a folder of this run; there is no sound card.
    setenv("VORN_HOME", VORN_SOURCE_DIR "/data", 0);
    setenv("XDG_DATA_HOME", scratch.path().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("VORN_ALERTS", "log", 0);
    const std::filesystem::path recording = scratch.path() / "menu.rec";
    const std::string mkinput = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "mkinput").string();
    const std::string script = "wait " + std::to_string(kMenuLoadingFrames) + "\\nkey 53\\nwait " +
                               std::to_string(last - kMenuShownFrame + 2) + "\\n";
    if (std::system(("printf '" + script + "' | '" + mkinput + "' - '" + recording.string() + "' >/dev/null").c_str()) !=
        0) {
        std::fprintf(stderr, "mkinput failed (build it beside the benchmark)\n");
        std::exit(1);
    }
    std::vector<std::string> arguments = {"kbv",    "--windowed", "--assume-active", "--frame-time", std::to_string(kMenuFrameTime),
                                          "--seed", "1",          "--play",          recording.string()};
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    char commandLine[] = "";
    Result r;
    bool measured = false;
    {
        MenuBench game(first, last);
        if (game.Create("KBV", argv.data(), commandLine, "Brasswick Studio") == 0) game.Run();
        game.FinalCleanup();
        game.ReleasePlatform();
        r = game.result();
        measured = game.measured();
    }
    if (!measured) {
        std::fprintf(stderr, "the menu ended before frame %d\n", last);
        std::exit(1);
    }
    return r;
}

// --- Running the scenes ------------------------------------------------------

// Runs one scene in this process and prints its result line.
int runScene(const std::vector<std::string>& arguments) {
    const std::string name = arguments[0];
    const int count = arguments.size() > 1 ? std::atoi(arguments[1].c_str()) : 0;
    const int textures = arguments.size() > 2 ? std::atoi(arguments[2].c_str()) : 1;
    int lines = 0, chars = 0;
    Result r;
    if (name == "menu") {
        // The game's own application, not a bare one.
        r = menu(count > 0 ? count : 10);
        std::printf("RESULT %f %f %f %f %f %f %d %d %f\n", r.wallMs, r.cpuMs, r.faults, r.draws, r.uploads, r.submitUs,
                    lines, chars, r.screens);
        return 0;
    }
    {
        BenchApp app;
        if (name == "vorn")
            r = graphServerSprites(count, textures);
        else if (name == "sdl")
            r = sdlRendererSprites(count, textures);
        else if (name == "particles" || name == "particles-floor")
            r = particles(name == "particles-floor");
        else if (name == "text" || name == "text-floor")
            r = text(name == "text-floor", lines, chars);
        else if (name == "gui")
            runGuiBench();
        else if (name == "gui-edit")
            runGuiEditBench(count > 0 ? count : kPasteChars,
                            arguments.size() > 2 && textures > 0 ? textures : kListRows);
        else {
            std::fprintf(stderr, "unknown scene %s\n", name.c_str());
            return 2;
        }
        MacShutdownPlatform();
    }
    if (name == "gui" || name == "gui-edit") return 0;
    std::printf("RESULT %f %f %f %f %f %f %d %d %f\n", r.wallMs, r.cpuMs, r.faults, r.draws, r.uploads, r.submitUs,
                lines, chars, r.screens);
    return 0;
}

struct Child {
    Result result;
    int lines = 0;
    int chars = 0;
};

// Runs one scene in a fresh process of this program.
Child runChild(const std::string& arguments) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command =
        "'" + self + "' --frames " + std::to_string(g_frames) + " --scene " + arguments + " </dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        std::perror("popen");
        std::exit(1);
    }
    Child child;
    bool found = false;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        Result& r = child.result;
        if (std::sscanf(buffer, "RESULT %lf %lf %lf %lf %lf %lf %d %d %lf", &r.wallMs, &r.cpuMs, &r.faults, &r.draws,
                        &r.uploads, &r.submitUs, &child.lines, &child.chars, &r.screens) == 9)
            found = true;
    }
    if (pclose(pipe) != 0 || !found) {
        std::fprintf(stderr, "the scene \"%s\" failed\n", arguments.c_str());
        std::exit(1);
    }
    return child;
}

struct Pair {
    Child scene;
    Child reference;
    // Medians over the rounds of each round's scene / reference ratio.
    double medianWallRatio = 0;
    double medianCpuRatio = 0;
};

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// Runs a scene and its reference in turn, `rounds` times, and keeps each
// one's round of least wall time (other work on the machine only ever adds)
// and the medians of the rounds' ratios.
Pair runPair(const std::string& scene, const std::string& reference, int rounds) {
    Pair best;
    std::vector<double> wallRatios, cpuRatios;
    for (int i = 0; i < rounds; ++i) {
        const Child a = runChild(scene);
        const Child b = runChild(reference);
        if (i == 0 || a.result.wallMs < best.scene.result.wallMs) best.scene = a;
        if (i == 0 || b.result.wallMs < best.reference.result.wallMs) best.reference = b;
        wallRatios.push_back(a.result.wallMs / b.result.wallMs);
        cpuRatios.push_back(a.result.cpuMs / b.result.cpuMs);
    }
    best.medianWallRatio = median(wallRatios);
    best.medianCpuRatio = median(cpuRatios);
    return best;
}

void printHeader() {
    std::printf("%-28s | %-51s | %-34s | %-13s | %s\n", "", "vorn", "reference", "ratio, best", "ratio, median");
    std::printf("%-28s | %8s %8s %8s %7s %7s %9s | %8s %8s %8s %7s | %6s %6s | %6s %6s\n", "scene", "wall ms", "cpu ms",
                "faults", "draws", "uploads", "submit us", "wall ms", "cpu ms", "faults", "", "wall", "cpu", "wall",
                "cpu");
}

void printRow(const std::string& scene, const Pair& pair, const char* referenceName) {
    const Result& vorn = pair.scene.result;
    const Result& reference = pair.reference.result;
    std::printf("%-28s | %8.2f %8.2f %8.0f %7.0f %7.1f %9.3f | %8.2f %8.2f %8.0f %7s | %6.2f %6.2f | %6.2f %6.2f\n",
                scene.c_str(), vorn.wallMs, vorn.cpuMs, vorn.faults, vorn.draws, vorn.uploads, vorn.submitUs,
                reference.wallMs, reference.cpuMs, reference.faults, referenceName, vorn.wallMs / reference.wallMs,
                vorn.cpuMs / reference.cpuMs, pair.medianWallRatio, pair.medianCpuRatio);
    std::fflush(stdout);
}

// The idle menu has no reference: its rounds' medians, each figure on its
// own, and the least CPU per frame.
void printMenuRows(int rounds) {
    std::printf("\nThe idle main menu (the program on data/, frame time %.2f s), per frame over the %d frames up to "
                "the menu time; the median of %d rounds, each in a fresh process.\n"
                "cores: CPU time / wall time; screens: pixels drawn / (%d x %d).\n",
                kMenuFrameTime, kMenuWindow, rounds, kWidth, kHeight);
    std::printf("%-12s | %8s %8s %8s %6s %8s %7s %7s | %11s\n", "menu time", "wall ms", "cpu ms", "cores", "faults",
                "screens", "draws", "uploads", "least cpu ms");
    for (int menuSeconds : {10, 60}) {
        std::vector<double> wall, cpu, cores, faults, screens, draws, uploads;
        for (int i = 0; i < rounds; ++i) {
            const Result r = runChild("menu " + std::to_string(menuSeconds)).result;
            wall.push_back(r.wallMs);
            cpu.push_back(r.cpuMs);
            cores.push_back(r.cpuMs / r.wallMs);
            faults.push_back(r.faults);
            screens.push_back(r.screens);
            draws.push_back(r.draws);
            uploads.push_back(r.uploads);
        }
        std::printf("%-12s | %8.2f %8.2f %8.2f %6.0f %8.2f %7.1f %7.2f | %11.2f\n",
                    (std::to_string(menuSeconds) + " s").c_str(), median(wall), median(cpu), median(cores),
                    median(faults), median(screens), median(draws), median(uploads),
                    *std::min_element(cpu.begin(), cpu.end()));
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> counts;
    std::vector<std::string> scene;
    int rounds = kRounds;
    bool menuOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc)
            g_frames = std::max(kMinFrames, std::atoi(argv[++i]));
        else if (arg == "--rounds" && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--scene")
            scene.assign(argv + i + 1, argv + argc), i = argc;
        else if (arg == "menu")
            menuOnly = true;
        else
            counts.push_back(std::atoi(argv[i]));
    }
    if (!scene.empty()) return runScene(scene);
    if (menuOnly) {
        printMenuRows(rounds);
        return 0;
    }

    std::vector<int> roomCounts = counts;
    if (counts.empty()) {
        counts = {500, 2000, 8000, 16000, 32000};
        roomCounts = {500, 2000, 8000};
    }
    std::printf(
        "Each scene in a fresh process, %d frames timed after %d of warm-up, per frame; the best of %d "
        "rounds (by wall time) taken in turn with its reference, and the median of the rounds' ratios.\n"
        "submit us: CPU time of the drawing calls per sprite, particle or character.\n",
        g_frames, kWarmupFrames, rounds);
    printHeader();
    for (int textures : {1, kRoomTextures})
        for (int count : textures == 1 ? counts : roomCounts) {
            const std::string arguments = std::to_string(count) + " " + std::to_string(textures);
            const Pair pair = runPair("vorn " + arguments, "sdl " + arguments, rounds);
            printRow("sprites " + std::to_string(count) + " x " + std::to_string(textures) +
                         (textures == 1 ? " texture" : " textures"),
                     pair, "SDL");
        }
    const Pair particleScene = runPair("particles", "particles-floor", rounds);
    printRow("particles " + std::to_string(kParticleSystems) + " x " + std::to_string(kParticles), particleScene,
             "1 draw");
    const Pair textScene = runPair("text", "text-floor", rounds);
    printRow(
        "text " + std::to_string(textScene.scene.lines) + " lines " + std::to_string(textScene.scene.chars) + " chars",
        textScene, "1 draw");
    printMenuRows(rounds);

    // The GUI scene prints its own figures, in a fresh process as well.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    if (std::system(("'" + self + "' --scene gui </dev/null").c_str()) != 0) {
        std::fprintf(stderr, "the GUI scene failed\n");
        return 1;
    }
    if (std::system(("'" + self + "' --scene gui-edit </dev/null").c_str()) != 0) {
        std::fprintf(stderr, "the GUI editing scene failed\n");
        return 1;
    }
    return 0;
}
