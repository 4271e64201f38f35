// The special rooms' costs in play, run by hand (scripts/specialroomsbench.sh),
// not a test, on the demo's own data and GUI script:
//
//   vorn_specialroomsbench card record|gl
//     The frame in which an investigation card is shown: its picture
//     decoded from the clue board's JNG and put on the card dialog, then
//     the frame updated and drawn; against the plain frames of the study
//     before it. The card is shown again in each measured frame, so that
//     every one decodes the picture anew.
//   vorn_specialroomsbench scrub
//     The clock face's close-up with the brush held over its grime: the
//     room's frame (update and drawing) on the recording device, against
//     the same room's frames with the brush resting (button up).
//   vorn_specialroomsbench load with|without
//     The first loading screen's work for the case: the investigation's
//     lists queued and loaded and its rooms built, with the two shared
//     rooms (the town map and the clue board) queued beside it, or without.
//
// The card and the scrub print one line "figure_ms A baseline_ms B"
// (medians in ms), the load "load_ms A"; the script runs each in fresh
// processes and prints the ratios.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "device/ID3DXSprite.h"
#include "game/hud/CDialogInvCard.h"
#include "game/hud/CPlayGameGui.h"
#include "game/investigation/CInvestigation.h"
#include "game/investigation/CPersonagesManager.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomsManager.h"
#include "game/scene/CSpyItem.h"
#include "platform/MacInput.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/input/aInputServer.h"

#include "CountingDevice.h"
#include "PlayBenchSetup.h"

using namespace bench;

namespace {

const float kDt = 1.0f / 60;

double wallMs(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// Play on the demo, as the play controller sets it up; with SHARED false
// the case is only loaded and built (see enterDemo).
bool openDemo(PlaySession& session, bool shared = true) {
    return session.Open("specialroomsbench", "special rooms bench", std::string(VORN_SOURCE_DIR) + "/data/GameData/",
                        shared);
}

// The card's frame against the study's plain frames, each the whole frame
// (update, drawing and, on GL, present).
int benchCard(bool onGL) {
    if (!onGL) useRecordingDevice<NullSprite>();
    PlaySession session;
    if (!openDemo(session)) return 1;
    auto& play = *session.play;
    aInputServer& input = *session.input;
    aGraphServer& graph = *session.graph;
    const auto frame = [&](bool showCard) {
        const auto start = std::chrono::steady_clock::now();
        if (showCard && !play.investigation.ShowInvCard("ICO_Ticket", {})) return -1.0;
        input.readEvents();
        play.investigation.FrameMove(kDt);
        if (graph.beginScene()) {
            play.investigation.Render();
            graph.endScene();
        }
        return wallMs(start);
    };
    MacSetWindowMouse(600, 400);
    for (int i = 0; i < 60; ++i) frame(false);
    if (play.gui.GetMessage().IsShow()) play.gui.GetMessage().Close();
    for (int i = 0; i < 30; ++i) frame(false);

    // The study's plain frames, then the card shown again and again: the
    // room keeps no card picture, so each showing decodes it anew.
    std::vector<double> cards, plain;
    for (int i = 0; i < 100; ++i) plain.push_back(frame(false));
    for (int i = 0; i < 30; ++i) {
        const double shown = frame(true);
        if (shown < 0) {
            std::fprintf(stderr, "the ticket's card could not be shown\n");
            return 1;
        }
        cards.push_back(shown);
    }
    std::printf("figure_ms %.4f baseline_ms %.4f\n", median(cards), median(plain));
    return 0;
}

// The clock face's close-up, entered as the play controller enters a
// close-up, with the workshop's brush on the cursor over the top grime:
// frames with the button held (scrubbing) against frames with it up.
int benchScrub() {
    useRecordingDevice<NullSprite>();
    PlaySession session;
    if (!openDemo(session)) return 1;
    auto& play = *session.play;
    aInputServer& input = *session.input;
    aGraphServer& graph = *session.graph;
    CRoomBase* face = play.rooms.GetRoom("zoom_ClockFace");
    CRoomBase* workshop = play.rooms.GetRoom("Workshop");
    CSpyItem* brush = workshop != nullptr ? workshop->GetItem("BRUSH") : nullptr;
    if (face == nullptr || brush == nullptr) {
        std::fprintf(stderr, "no clock face or no brush\n");
        return 1;
    }
    const D3DXVECTOR2 at(321.0f, 164.0f);
    const auto enter = [&] {
        face->Reset();
        face->SetScrCoord(at, nullptr);
        face->Entry("Demo", nullptr);
        face->SetItemOnCursor(brush, nullptr, nullptr);
    };
    const auto frame = [&] {
        const double start = threadCpuMs();
        input.readEvents();
        face->FrameMove(kDt, false);
        if (graph.beginScene()) {
            face->Render();
            graph.endScene();
        }
        return threadCpuMs() - start;
    };
    // Over the top grime layer, away from the sand and the mark.
    MacSetWindowMouse(static_cast<int>(at.x) + 280, static_cast<int>(at.y) + 100);
    std::vector<double> scrubbing, resting;
    CSpyItem* grime = face->GetItem("Dust1");
    const unsigned int clean = grime != nullptr ? grime->GetColor() : 0;
    for (int round = 0; round < 10; ++round) {
        enter();
        MacSetMouseButtons(0);
        for (int i = 0; i < 5; ++i) frame();
        for (int i = 0; i < 40; ++i) resting.push_back(frame());
        MacSetMouseButtons(1);
        frame();  // the scrub sound starts
        for (int i = 0; i < 40; ++i) scrubbing.push_back(frame());
        MacSetMouseButtons(0);
        frame();
    }
    if (grime == nullptr || grime->GetColor() == clean) {
        std::fprintf(stderr, "the brush wiped nothing\n");
        return 1;
    }
    std::printf("figure_ms %.4f baseline_ms %.4f\n", median(scrubbing), median(resting));
    return 0;
}

// The case's loading and building, with or without the shared rooms, in a
// process of its own (nothing loaded before but the shell).
int benchLoad(bool shared) {
    useRecordingDevice<NullSprite>();
    PlaySession session;
    const bool entered = openDemo(session, shared);
    if (session.play == nullptr || (shared && !entered)) return 1;
    std::printf("load_ms %.4f\n", session.play->loadMs);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const std::string variant = argc > 2 ? argv[2] : "";
    if (mode == "card" && (variant == "record" || variant == "gl")) return benchCard(variant == "gl");
    if (mode == "scrub") return benchScrub();
    if (mode == "load" && (variant == "with" || variant == "without")) return benchLoad(variant == "with");
    std::fprintf(stderr, "usage: %s card record|gl | scrub | load with|without\n", argv[0]);
    return 2;
}
