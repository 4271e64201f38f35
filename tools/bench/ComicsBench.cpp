// The frame of a comic page switch, run by hand (not a test): the scene
// player pages through the demo's strip "intro" (two 1024x768 JPEG pages)
// on a real 1024x768 window and OpenGL device, next and back again, and the
// wall time of every frame (player and GUI update, drawing and present) is
// taken. Frames in which a page is decoded and uploaded are set against the
// others, and the page load is taken apart: reading the file, decoding the
// JPEG alone, and the whole load into a 16-bit texture.
//
//   xvfb-run -a -s "-screen 0 1024x768x24" build/release/code/vorn_comicsbench [switches]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "device/PictureDecoder.h"
#include "game/hud/ScenePlayer.h"
#include "game/resources/CResManager.h"
#include "vorn/app/aApplication.h"
#include "vorn/file/aFile.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gfx/aImage.h"
#include "vorn/gui/Server.h"
#include "vorn/gui/Widget.h"

namespace {

using Clock = std::chrono::steady_clock;

class BenchApp : public aApplication {
public:
    void DisplayErrorMsg(long) override {}
};

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Stats {
    double median, min, max;
};

Stats stats(std::vector<double> v) {
    if (v.empty()) return {0, 0, 0};
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}

void print(const char* what, const std::vector<double>& v) {
    const Stats s = stats(v);
    std::printf("%-44s %4zu  median %7.2f ms  min %7.2f  max %7.2f\n", what, v.size(), s.median, s.min, s.max);
}

const char* const kScript = R"(
Window Comics
{
    AreaRect 0 0 1024 768
    Visible 0
    StaticImage picture
    {
        AreaRect 0 0 1024 768
        FadeInTime 0.6
        FadeOutTime 0.4
    }
    ImageButton skip
    {
        AreaRect 24 708 180 44
    }
    ImageButton prev
    {
        AreaRect 612 708 180 44
        Tag -1
    }
    ImageButton next
    {
        AreaRect 820 708 180 44
        Tag 1
    }
    ImageButton finish
    {
        AreaRect 820 708 180 44
    }
}
)";

}  // namespace

int main(int argc, char** argv) {
    const int switches = argc > 1 ? std::atoi(argv[1]) : 20;
    const std::string folder = std::string(VORN_SOURCE_DIR) + "/data/GameData/Investigations/Demo/Comics/";
    char folderTemplate[] = "/tmp/vorn-comicsbench-XXXXXX";
    const char* made = mkdtemp(folderTemplate);
    if (made == nullptr) return 1;
    const std::string script = std::string(made) + "/comics.agui";
    std::ofstream(script) << kScript;

    BenchApp app;
    auto graph = std::make_unique<aGraphServer>(1024, 768, false, true, "comics bench", 101, false, false);
    auto res = std::make_unique<CResManager>();
    auto server = std::make_unique<GUI::Server>(res->GetImageManager(), res->GetSoundManager());
    server->LoadScript(script);
    server->Initialize();
    std::remove(script.c_str());
    std::remove(made);

    ScenePlayer player;
    player.Initialize();
    player.PlayScene(folder, "intro", true, "", "");
    if (!player.IsPlaying()) {
        std::fprintf(stderr, "the scene did not start (no pages in %s?)\n", folder.c_str());
        return 1;
    }
    GUI::Widget* window = server->GetRoot()->GetChild("Comics", false);
    GUI::Widget* next = window->GetChild("next", true);
    GUI::Widget* prev = window->GetChild("prev", true);
    GUI::Widget* picture = window->GetChild("picture", true);

    const float dt = 1.0f / 30;
    std::vector<double> switchFrames, switchUpdates, switchDraws, otherFrames, otherUpdates, otherDraws;
    int done = 0;
    for (int frame = 0; frame < 100000 && done <= switches; ++frame) {
        const int pageBefore = player.GetCurrentPage();
        const Clock::time_point start = Clock::now();
        player.Update(dt);
        server->Update(dt);
        const double update = msSince(start);
        const Clock::time_point drawStart = Clock::now();
        if (graph->beginScene()) {
            server->Render();
            graph->endScene();
        }
        const double draw = msSince(drawStart);
        const double whole = msSince(start);
        // The first page's frame comes with the first use of everything.
        if (player.GetCurrentPage() != pageBefore) {
            if (done++ > 0) {
                switchFrames.push_back(whole);
                switchUpdates.push_back(update);
                switchDraws.push_back(draw);
            }
        } else if (done > 0) {
            otherFrames.push_back(whole);
            otherUpdates.push_back(update);
            otherDraws.push_back(draw);
        }
        // A page fully shown: on to the other one, as a click would.
        if (player.GetCurrentPage() == player.GetTargetPage() && picture->GetAlpha(true) == 1) {
            GUI::Widget* button = player.GetCurrentPage() == 0 ? next : prev;
            GUI::WidgetEventArgs args(button);
            button->LaunchEvent(GUI::Widget::EventClick, args);
        }
    }
    std::printf("page switches: %zu, other frames: %zu (frame budget 33.3 ms)\n", switchFrames.size(),
                otherFrames.size());
    print("frame with a page switch: whole", switchFrames);
    print("  update (player: load the page; GUI)", switchUpdates);
    print("  draw and present", switchDraws);
    print("frame without a switch: whole", otherFrames);
    print("  update", otherUpdates);
    print("  draw and present", otherDraws);

    // The page load taken apart, on the same pages.
    std::vector<double> reads, decodes, loads;
    for (int i = 0; i < std::max(switches, 2); ++i) {
        const std::string file = folder + "intro_p" + std::to_string(i % 2 + 1) + ".jpg";
        Clock::time_point start = Clock::now();
        uint32_t size = 0;
        unsigned char* data = file_readFullAndMalloc(file, &size);
        reads.push_back(msSince(start));
        uint32_t width = 0, height = 0;
        std::vector<uint32_t> pixels;
        start = Clock::now();
        DecodePicture(data, size, width, height, pixels);
        decodes.push_back(msSince(start));
        delete[] data;
        start = Clock::now();
        aImage page;
        page.load(file, D3DFMT_R5G6B5, D3DFMT_R5G6B5);
        loads.push_back(msSince(start));
    }
    print("read the file", reads);
    print("decode the JPEG to 32-bit pixels", decodes);
    print("whole load to an R5G6B5 texture", loads);
    player.Stop();
    return 0;
}
