// The word machine's frame in play, run by hand (scripts/wordmachinebench.sh),
// not a test, on the demo's own data and GUI script: the workshop's close-up
// "zoom_WordMachine" as the investigation places it, entered afresh for each
// round of frames.
//
//   vorn_wordmachinebench record|gl
//
// The figure: the frames just after the machine is beaten. The shuffle has
// settled on the demo's puzzle, the free letters' panel is closed by a
// click, three letters are bought from the alphabet row (R, L, I), then the
// theme is solved: the rest of the words is revealed, every letter newly
// shown highlighted, both side light waves and the token lamps run and the
// ticket rises. Only a beaten machine runs its waves, so this is the one
// state in which every part of its step works at once. Measured while the
// highlights still fade.
// The baseline: the same room with the machine at rest behind its message
// panel (the free letters' panel, just after the shuffle): the step stops
// there, and only the panel's pulse runs; the rows and the panel are drawn.
//
// Each frame is the input read, the room's step (its own and the base step
// of its items) and its drawing. record: the device and the sprite batch
// only count, and the figure is the main thread's CPU time of the step and
// the drawing; gl: the OpenGL device, and the figure is the whole frame
// (input, step, drawing, present).
//
// Heap allocations are counted by a global operator new and by malloc and
// its kin in the step and the drawing of every measured frame; on GL that
// includes what the GL driver allocates inside the device's calls. With
// VORN_ALLOC_TRACE=N the first N of them print their call stacks.
//
// Prints a line of the state, on the recording device the sprites and
// device calls of a figure frame and the draws and pixels of a figure and a
// baseline frame (a draw: a device draw call, or a run of sprites of one
// texture the sprite batch draws at once; pixels: the area drawn), "allocations figure_median C figure_max D
// baseline_median E baseline_max F" and last "figure_ms A baseline_ms B"
// (medians in ms).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "device/ID3DXSprite.h"
#include "game/puzzles/wordmachine/cCapOJoePuzzleRoom.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomsManager.h"
#include "platform/MacInput.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aRect.h"

#include "CountingAllocator.h"
#include "CountingDevice.h"
#include "PlayBenchSetup.h"

using namespace bench;

namespace {

const float kDt = 1.0f / 60;
const int kRounds = 10;
// Frames a round measures; the highlights fade in FindedSmblTime (1 s).
const int kFigureFrames = 45;
const int kBaselineFrames = 45;
const char* const kBought = "RLI";

struct Frame {
    double ms = 0;
    unsigned long allocations = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const bool onGL = argc > 1 && std::strcmp(argv[1], "gl") == 0;
    if (argc < 2 || (!onGL && std::strcmp(argv[1], "record") != 0)) {
        std::fprintf(stderr, "usage: %s record|gl\n", argv[0]);
        return 2;
    }
    if (const char* trace = std::getenv("VORN_ALLOC_TRACE")) g_traceLeft = std::atol(trace);

    if (!onGL) useRecordingDevice<CountingSprite>();
    PlaySession session;
    if (!session.Open("wordmachinebench", "word machine bench", std::string(VORN_SOURCE_DIR) + "/data/GameData/"))
        return 1;
    Play& play = *session.play;
    aInputServer& input = *session.input;
    aGraphServer& graph = *session.graph;
    auto* machine = dynamic_cast<cCapOJoePuzzleRoom*>(play.rooms.GetRoom("zoom_WordMachine"));
    if (machine == nullptr || !machine->IsUsable()) {
        std::fprintf(stderr, "no word machine that runs\n");
        return 1;
    }
    // Without its font the letter rows would draw nothing.
    if (!(machine->GetSlots().GetFont().getFontHeight() > 0)) {
        std::fprintf(stderr, "the letters' font did not load\n");
        return 1;
    }

    // Centred in the game window, as the investigation places its rooms.
    const aRect& window = play.investigation.GetGameWindow();
    const int x = window.x + (static_cast<int>(window.w) - machine->GetWidth()) / 2;
    const int y = window.y + (static_cast<int>(window.h) - machine->GetHeight()) / 2;
    const aRect area(static_cast<short>(x), static_cast<short>(y), machine->GetWidth(), machine->GetHeight());
    const auto enter = [&] {
        machine->Reset();
        machine->SetScrCoord(D3DXVECTOR2(static_cast<float>(x), static_cast<float>(y)), &area);
        machine->Entry("Demo", nullptr);
    };

    const auto frame = [&] {
        const auto wallStart = std::chrono::steady_clock::now();
        input.readEvents();
        const double cpuStart = threadCpuMs();
        g_allocations.store(0);
        g_counting.store(true);
        machine->FrameMove(kDt, false);
        if (graph.beginScene()) {
            machine->Render();
            graph.endScene();
        }
        g_counting.store(false);
        Frame f;
        f.allocations = g_allocations.load();
        f.ms = onGL ? std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count()
                    : threadCpuMs() - cpuStart;
        return f;
    };
    const auto measured = [&](std::vector<double>& ms, std::vector<double>& allocations, unsigned long& most) {
        g_traceArmed = true;
        const Frame f = frame();
        g_traceArmed = false;
        ms.push_back(f.ms);
        allocations.push_back(static_cast<double>(f.allocations));
        most = std::max(most, f.allocations);
    };

    // The cursor rests on the enamel above the lever, over no item.
    MacSetWindowMouse(x + 660, y + 40);
    MacSetMouseButtons(0);

    std::vector<double> figure, baseline, figureAllocations, baselineAllocations;
    unsigned long figureMost = 0, baselineMost = 0;
    // The sprites and device calls of the figure's frames, and the draws
    // and pixels of both kinds of frame (record only).
    unsigned long figureSprites = 0, figureCalls = 0;
    unsigned long figureDraws = 0, baselineDraws = 0;
    double figurePixels = 0, baselinePixels = 0;
    size_t highlightsAtStart = 0;
    bool wavesRan = true, tokensRan = true, highlightsLived = true;
    // One round unmeasured first: the first drawing of each picture and
    // glyph, the first playing of each sound.
    for (int round = 0; round <= kRounds; ++round) {
        const bool counted = round > 0;
        enter();
        for (int i = 0; i < 600 && !machine->GetMessages().menu.IsVisible(); ++i) frame();
        if (machine->GetShuffleTimer().Running() || !machine->GetMessages().menu.IsVisible()) {
            std::fprintf(stderr, "the shuffle did not settle on the free letters' panel\n");
            return 1;
        }
        frame();  // the panel's sound starts
        if (machine->GetState() != CRoomBase::kPlaying) {
            std::fprintf(stderr, "the machine is not in play\n");
            return 1;
        }
        for (int i = 0; i < kBaselineFrames; ++i) {
            const unsigned long draws = bench::drawSubmissions;
            const double pixels = bench::coveredPixels;
            if (counted)
                measured(baseline, baselineAllocations, baselineMost);
            else
                frame();
            if (counted) {
                baselineDraws += bench::drawSubmissions - draws;
                baselinePixels += bench::coveredPixels - pixels;
            }
        }
        // A click closes the panel, as a player closes it.
        MacSetMouseButtons(1);
        frame();
        MacSetMouseButtons(0);
        frame();
        if (machine->GetMessages().menu.IsVisible()) {
            std::fprintf(stderr, "the click did not close the panel\n");
            return 1;
        }
        for (const char* c = kBought; *c != 0; ++c) {
            bool notFound = true;
            const int at = machine->GetSlots().GetFirstIndexOfChar(cCapOJoePuzzleRoom::mChars, *c);
            if (!machine->OnPressWord(at, notFound, false, true) || notFound) {
                std::fprintf(stderr, "the letter %c is in no word\n", *c);
                return 1;
            }
        }
        machine->OnGameVin();
        frame();  // the win's sound starts
        if (counted && highlightsAtStart == 0) highlightsAtStart = machine->GetHighlights().size();
        for (int i = 0; i < kFigureFrames; ++i) {
            const unsigned long sprites = bench::drawnSprites, calls = bench::recordedCalls;
            const unsigned long draws = bench::drawSubmissions;
            const double pixels = bench::coveredPixels;
            if (counted)
                measured(figure, figureAllocations, figureMost);
            else
                frame();
            if (counted) {
                figureSprites += bench::drawnSprites - sprites;
                figureCalls += bench::recordedCalls - calls;
                figureDraws += bench::drawSubmissions - draws;
                figurePixels += bench::coveredPixels - pixels;
            }
            wavesRan = wavesRan && machine->GetWave(0).IsRunning() && machine->GetWave(1).IsRunning();
            tokensRan = tokensRan && machine->GetTokenLights().IsRunning();
            highlightsLived = highlightsLived && !machine->GetHighlights().empty();
        }
        if (!machine->IsWon() || !machine->IsTicketRising()) {
            std::fprintf(stderr, "the machine is not beaten or its ticket does not rise\n");
            return 1;
        }
    }
    if (!wavesRan || !tokensRan || !highlightsLived) {
        std::fprintf(stderr, "a measured frame had %s\n",
                     !wavesRan ? "a wave stopped" : !tokensRan ? "the token lamps stopped" : "no highlight left");
        return 1;
    }

#if defined(VORN_COUNTS_MALLOC)
    const char* counted = "malloc and new";
#else
    const char* counted = "none (sanitizer build)";
#endif
    std::printf("device %s, %d rounds, %zu figure and %zu baseline frames; figure: %zu side lamps, %zu highlights at "
                "its first frame, %d letters bought; allocations counted: %s\n",
                onGL ? "gl" : "record", kRounds, figure.size(), baseline.size(), machine->GetSideLamps().size(),
                highlightsAtStart, static_cast<int>(std::strlen(kBought)), counted);
    if (!onGL && !figure.empty() && !baseline.empty()) {
        const double n = static_cast<double>(figure.size()), b = static_cast<double>(baseline.size());
        const double screen = 1024.0 * 768.0;
        std::printf("figure: sprites a frame %.1f, device calls a frame %.1f\n", static_cast<double>(figureSprites) / n,
                    static_cast<double>(figureCalls) / n);
        std::printf("draws a frame: figure %.1f, baseline %.1f; pixels a frame: figure %.0f (%.2f screens), baseline "
                    "%.0f (%.2f screens)\n",
                    static_cast<double>(figureDraws) / n, static_cast<double>(baselineDraws) / b, figurePixels / n,
                    figurePixels / n / screen, baselinePixels / b, baselinePixels / b / screen);
    }
    std::printf("allocations figure_median %.0f figure_max %lu baseline_median %.0f baseline_max %lu\n",
                median(figureAllocations), figureMost, median(baselineAllocations), baselineMost);
    std::printf("figure_ms %.4f baseline_ms %.4f\n", median(figure), median(baseline));
    return 0;
}
