// The paint-to-reveal benchmark, run by hand (scripts/paintbench.sh): the
// CPU time of a painted frame of the rubbing renderer (the rubbing step and
// its stamps, the canvas sent through its lock, the canvas drawn), with the
// left button held and the mouse moved by the stroke's length each frame;
// the heap allocations of such frames once steady; and the run-length
// packer on 1,000,000-byte masks.
//
//   vorn_paintbench [FRAMES] [--gl]
//
// Without --gl the device only counts its calls (the CPU above the device);
// with it the real OpenGL device draws under the X server, and the frame
// time is wall time up to the finished frame.
//
// Cases: the demo's page (300 x 360, brush 24) with a 300-pixel stroke, and
// the largest page a saved book takes (999 x 1000, the picture as large)
// with brushes of 8, 24, 64 and 256 and strokes of 0, 30 and 300 pixels,
// stroked along a row near the page's top. Before each page's cases the
// page rests (the button up) for a baseline: each painted case prints its
// ratio to it, measured in the same process.
#include "CountingAllocator.h"
#include "CountingDevice.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "device/ID3DXSprite.h"
#include "device/IDirect3D8.h"
#include "game/puzzles/kit/records/PackData.h"
#include "game/puzzles/kit/animation/cBlockPictureRenderer.h"
#include "game/puzzles/kit/common/cReSizeAndZoomAdapter.h"
#include "platform/MacInput.h"
#include "vorn/app/aApplication.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gfx/aImage.h"
#include "vorn/input/aInputServer.h"

namespace {

class BenchApp : public aApplication {
public:
    void DisplayErrorMsg(long) override {}
};

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double wallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct Case {
    const char* name;
    int pageWidth;
    int pageHeight;
    int brush;
    int stroke;
    bool pressed;
};

// A picture of the page's size: graphite lines on paper.
void paintPicture(aImage& picture, int width, int height) {
    picture.create(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    aImage::LockInfo lock;
    if (!picture.lock(lock)) return;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            lock.pixels[static_cast<size_t>(y) * lock.pitch + static_cast<size_t>(x)] =
                (y % 24 < 3 && (x / 7) % 5 != 0) ? 0xFF3A3A40u : 0xFFE8E0D0u;
    picture.unlock();
}

// Runs one case; its median frame, and its ratio to `baseline` (the same
// page resting, measured earlier in this process) when that is given.
double runCase(const Case& c, int frames, bool gl, double baseline) {
    D3DXVECTOR2 position(0, 0);
    D3DXVECTOR2 zoom(1, 1);
    cReSizeAndZoomAdapter adapter(position, zoom);
    aImage picture;
    paintPicture(picture, c.pageWidth, c.pageHeight);
    cBlockPictureRenderer renderer(adapter);
    renderer.CreateImage(aRect(10, 10, static_cast<unsigned short>(c.pageWidth), static_cast<unsigned short>(c.pageHeight)));
    renderer.Init(&picture, D3DXVECTOR2(10, 10), static_cast<uint16_t>(c.brush), static_cast<uint16_t>(c.brush),
                  0xFFE8E0D0u, 220, 6);
    renderer.Reset();
    aInputServer& input = *aInputServer::GetInstance();
    aGraphServer& graph = *aGraphServer::GetInstance();
    // The stroke runs along a row near the page's top, back and forth.
    const int y = 10 + 20;
    const int left = 10 + 20;
    MacSetWindowMouse(left, y);
    MacSetMouseButtons(c.pressed ? 1 : 0);
    input.readEvents();
    renderer.Update(1.0f / 60);
    std::vector<double> times;
    unsigned long allocations = 0;
    for (int i = 0; i < frames; ++i) {
        MacSetWindowMouse(left + ((i % 2) == 0 ? c.stroke : 0), y);
        input.readEvents();
        const bool counted = i >= frames / 2;
        if (counted) g_counting = true;
        const unsigned long before = g_allocations;
        const double start = gl ? wallMs() : cpuMs();
        if (gl) graph.beginScene();
        renderer.Update(1.0f / 60);
        renderer.Render();
        if (gl) graph.endScene();
        const double spent = (gl ? wallMs() : cpuMs()) - start;
        if (counted) {
            g_counting = false;
            allocations += g_allocations - before;
        }
        times.push_back(spent);
    }
    MacSetMouseButtons(0);
    input.readEvents();
    const double ms = median(times);
    std::printf("%s page %dx%d brush %d stroke %d ms %.3f ratio %.2f allocations %lu revealed %.0f of %llu\n", c.name,
                c.pageWidth, c.pageHeight, c.brush, c.stroke, ms, baseline > 0 ? ms / baseline : 1.0, allocations,
                renderer.GetImageAlpha(), static_cast<unsigned long long>(renderer.GetMaxImageAlpha()));
    return ms;
}

void benchPacker(int repeats) {
    constexpr size_t kSize = 1000000;
    std::mt19937 random(7);
    std::vector<std::pair<const char*, std::vector<unsigned char>>> masks;
    masks.emplace_back("blank", std::vector<unsigned char>(kSize, 0));
    std::vector<unsigned char> half(kSize, 0);
    for (size_t i = 0; i < kSize / 2; ++i) half[i] = (i / 999) % 24 < 12 ? 220 : static_cast<unsigned char>(i % 200);
    masks.emplace_back("half-rubbed", half);
    masks.emplace_back("fully-rubbed", std::vector<unsigned char>(kSize, 220));
    std::vector<unsigned char> noise(kSize);
    for (unsigned char& b : noise) b = static_cast<unsigned char>(random());
    masks.emplace_back("noise", noise);
    for (const auto& [name, mask] : masks) {
        std::vector<double> packTimes;
        std::vector<double> unpackTimes;
        size_t packed = 0;
        bool same = true;
        std::vector<unsigned char> buffer(kSize + 8);
        for (int r = 0; r < repeats; ++r) {
            std::memcpy(buffer.data(), mask.data(), kSize);
            double start = cpuMs();
            unsigned char* end = PackData(buffer.data(), buffer.data() + kSize, buffer.size());
            packTimes.push_back(cpuMs() - start);
            packed = static_cast<size_t>(end - buffer.data());
            const unsigned char* cursor = buffer.data();
            start = cpuMs();
            const pack_data::Unpacked out = UnPackData(cursor, packed, kSize);
            unpackTimes.push_back(cpuMs() - start);
            same = same && out && out.size == kSize && std::memcmp(out.bytes.get(), mask.data(), kSize) == 0;
        }
        std::printf("packer %s bytes %zu packed %zu pack_ms %.3f unpack_ms %.3f round-trip %s\n", name, kSize, packed,
                    median(packTimes), median(unpackTimes), same ? "ok" : "FAILED");
    }
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 41;
    bool gl = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gl") == 0)
            gl = true;
        else
            frames = std::max(2, std::atoi(argv[i]));
    }
    BenchApp app;
    if (!gl) {
        aGraphServer::s_createAdapter = [](UINT) -> IDirect3D8* { return new bench::CountingAdapter; };
        aGraphServer::s_createSprite = [](IDirect3DDevice8* device, ID3DXSprite** sprite) -> HRESULT {
            *sprite = new bench::CountingSprite(device);
            return D3D_OK;
        };
    }
    auto graph = std::make_unique<aGraphServer>(1024, 768, false, true, "paint bench", 101, false, false);
    auto input = std::make_unique<aInputServer>();
    // Each page first rests (the pencil held, the button up, the mouse
    // moving as in the strokes): the baseline its painted frames are
    // measured against in this same process.
    std::vector<Case> cases = {{"demo-resting", 300, 360, 24, 300, false}, {"demo", 300, 360, 24, 300, true},
                               {"largest-resting", 999, 1000, 64, 300, false}};
    for (const int brush : {8, 24, 64, 256})
        for (const int stroke : {0, 30, 300}) cases.push_back({"largest", 999, 1000, brush, stroke, true});
    double baseline = 0;
    for (const Case& c : cases) {
        const bool resting = !c.pressed;
        const double ms = runCase(c, frames, gl, resting ? 0 : baseline);
        if (resting) baseline = ms;
    }
    if (!gl) benchPacker(frames);
    input.reset();
    graph.reset();
    return 0;
}
