// Plays arbitrary bytes back as a recording of the input (what the program's
// "--play FILE" reads) over the demo's case started anew: the input server
// reads a frame of keys, buttons and mouse from the file each frame, and
// play reacts to it, until the recording ends or 60 frames have gone. The
// seeds are recordings the input server makes here of clicks on the side
// panel and the room, and of keys.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzDemoCase.h"
#include "FuzzInput.h"
#include "FuzzSeeds.h"
#include "platform/MacInput.h"
#include "vorn/kernel/aKeyCodes.h"

namespace {

const vorn_fuzz::InputFile& input() {
    static const vorn_fuzz::InputFile file("game.input");
    return file;
}

// A step of a recording: the mouse moved there, the buttons and a key held.
struct Step {
    int x;
    int y;
    unsigned buttons;
    int key;  // -1: none
};

std::string record(const std::vector<Step>& steps) {
    vorn_fuzz::DemoCase& demo = vorn_fuzz::DemoCase::instance();
    demo.newGame();
    MacResetInput();
    demo.input().startRecording();
    for (const Step& step : steps) {
        MacSetWindowMouse(step.x, step.y);
        MacSetMouseButtons(step.buttons);
        if (step.key >= 0) MacSetKeyDown(step.key, true);
        demo.frame(0.05f);
        if (step.key >= 0) MacSetKeyDown(step.key, false);
    }
    MacResetInput();
    const std::vector<uint8_t>& made = demo.input().getRecording();
    std::string out(made.begin(), made.end());
    demo.input().saveRecording(input().path());  // stops the recording
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    vorn_fuzz::DemoCase::instance();
    const std::vector<std::string> seeds = {
        // The room's middle clicked, then the map button, then the hints.
        record({{600, 384, 0, -1},
                {600, 384, 1, -1},
                {600, 384, 0, -1},
                {130, 558, 1, -1},
                {130, 558, 0, -1},
                {48, 638, 1, -1},
                {48, 638, 0, -1}}),
        // A drag across the room with the right button, and the wheel.
        record({{300, 100, 2, -1}, {500, 300, 2, -1}, {900, 700, 0, -1}}),
        // Escape, then letters typed.
        record({{600, 384, 0, KeyCode::Escape},
                {600, 384, 0, -1},
                {600, 384, 0, KeyCode::A},
                {600, 384, 0, KeyCode::Space}}),
    };
    vorn_fuzz::seedCorpus(*argc, *argv, seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    input().write(data, size);
    vorn_fuzz::DemoCase& demo = vorn_fuzz::DemoCase::instance();
    demo.newGame();
    MacResetInput();
    if (!demo.input().startPlaybackFromFile(input().path())) return 0;
    for (int i = 0; i < 60 && demo.input().getRecordMode() != aInputServer::kOff; ++i) demo.frame(0.05f);
    return 0;
}
