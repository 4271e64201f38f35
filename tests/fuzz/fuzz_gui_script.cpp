// Reads arbitrary bytes as a GUI script into a GUI server (with no image or
// sound manager and no graph or input server), then initializes, updates
// and draws the tree it built, and checks that the tree hangs together. The
// same bytes are also read as a region bitmap.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "vorn/gui/Region.h"
#include "vorn/gui/Server.h"
#include "vorn/gui/Widget.h"

namespace {

const vorn_fuzz::InputFile& input() {
    static const vorn_fuzz::InputFile file("input.agui");
    return file;
}

// Every child names its parent, appears once, and has a name.
size_t checkTree(const GUI::Widget& widget) {
    size_t count = 1;
    for (unsigned i = 0; i < widget.GetChildCount(); ++i) {
        const GUI::Widget* child = widget.GetChildByIndex(i);
        if (child == nullptr || child->GetParent() != &widget || child->GetName().empty()) __builtin_trap();
        for (unsigned j = 0; j < i; ++j)
            if (widget.GetChildByIndex(j) == child) __builtin_trap();
        count += checkTree(*child);
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    input().write(data, size);
    {
        GUI::Server server(nullptr, nullptr);
        server.LoadScript(input().path());
        const size_t widgets = checkTree(*server.GetRoot());
        server.Initialize();
        server.Update(0.04f);
        server.Render();
        // A second load adds as many widgets again, or fewer (what the first
        // one declared now exists).
        server.LoadScript(input().path());
        server.Initialize();
        const size_t again = checkTree(*server.GetRoot());
        if (again < widgets || again > 2 * widgets - 1) __builtin_trap();
        server.Update(0.04f);
    }

    GUI::Region region;
    if (region.LoadFromBitmap(input().path())) {
        // A mask never outgrows the bits of the file that holds it.
        const uint64_t pixels = uint64_t{region.GetWidth()} * region.GetHeight();
        if (region.GetWidth() == 0 || region.GetHeight() == 0 || pixels > 8 * uint64_t{size}) __builtin_trap();
        volatile bool any = region.GetMaskBitAt(region.GetWidth() - 1, region.GetHeight() - 1);
        (void)any;
    } else if (region.GetWidth() != 0 || region.GetMaskBitAt(0, 0)) {
        __builtin_trap();
    }
    return 0;
}
