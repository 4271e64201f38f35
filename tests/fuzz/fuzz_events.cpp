// Reads arbitrary bytes as the events file of the demo's case in play, in
// place of its own, starts the case anew and plays a few frames, in each of
// which the investigation checks its events and runs what fires. The seed
// is the demo's own events file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzDemoCase.h"
#include "FuzzInput.h"
#include "FuzzSeeds.h"
#include "game/events/CSpyEventsManager.h"

namespace {

const vorn_fuzz::InputFile& input() {
    static const vorn_fuzz::InputFile file("_events.ini");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    vorn_fuzz::DemoCase::instance();
    vorn_fuzz::seedCorpus(*argc, *argv, {vorn_fuzz::readSource("data/GameData/Investigations/Demo/_events.ini")});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    input().write(data, size);
    vorn_fuzz::DemoCase& demo = vorn_fuzz::DemoCase::instance();
    CSpyEventsManager& events = demo.investigation().GetEventsManager();
    events.ClearEvents();
    events.AddEvents(input().path());
    demo.newGame();
    for (int i = 0; i < 6; ++i) demo.frame(0.05f);
    return 0;
}
