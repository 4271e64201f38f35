// Reads arbitrary bytes as a trajectory file, from memory and through the
// trajectory class, and checks that nothing is taken beyond the bytes there
// are.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "FuzzInput.h"
#include "vorn/curves/aTrajectory.h"
#include "vorn/curves/aTrajectoryFile.h"

namespace {

const vorn_fuzz::InputFile& input() {
    static const vorn_fuzz::InputFile file("path.trj");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Exactly `size` bytes on the heap, so any read past them is caught.
    const std::unique_ptr<unsigned char[]> bytes(new unsigned char[size > 0 ? size : 1]);
    if (size > 0) std::memcpy(bytes.get(), data, size);

    aTrajectoryFile file;
    file.knots.emplace_back(7, 7);  // a refused file must leave this alone
    const bool read = file.read(bytes.get(), size, "fuzz");
    if (!read) {
        if (file.knots.size() != 1 || !file.parameters.empty() || file.closed || file.type != CURVTYPE_SIMPLE)
            __builtin_trap();
    } else {
        // The count word, then at least the three size words (which may lie
        // inside the blocks), then 8 bytes for every entry of both lists.
        const uint64_t entries = file.knots.size() + file.parameters.size();
        if (size < 16 || 4 + 8 * entries > size) __builtin_trap();
    }

    // The trajectory loads the same from a file.
    input().write(data, size);
    aTrajectory trajectory;
    const bool loaded = trajectory.Load(input().path());
    if (loaded != read) __builtin_trap();
    if (loaded) {
        if (trajectory.getKnots() != file.knots || trajectory.GetType() != file.type ||
            trajectory.IsClosed() != file.closed || trajectory.getParameters().size() != file.parameters.size())
            __builtin_trap();
        for (size_t i = 0; i < file.parameters.size(); ++i)
            if (trajectory.getParameters()[i].kind != file.parameters[i].kind ||
                trajectory.getParameters()[i].locked != file.parameters[i].locked)
                __builtin_trap();
    }
    return 0;
}
