// Reads arbitrary bytes as the saved record of a room's scene objects: one
// object of every kind (without the room's resources, and a text object
// without a text widget) and a second object of one name. The reads must
// stay inside the bytes and a refused record changes no object; a record
// that loads must save, and what it saves must load again. Both records of
// the name reach its first object, and a text object's sizes are worked
// out again when they load, so the saved bytes settle only from the second
// save on: from there they must stay the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyObjManager.h"
#include "game/scene/CSpyObject.h"

namespace {

const vorn_fuzz::InputFile& objectsFile() {
    static const vorn_fuzz::InputFile file("objects.ini");
    static const bool written = [] {
        const std::string text =
            "[zone]\nClass = object\nX = 1\nY = 2\n"
            "[poster]\nClass = image\nX = 3\nY = 4\n"
            "[note]\nClass = text\nX = 5\nY = 6\nWidth = 40\nHeight = 20\nHorzBorders = 2\n"
            "[clock]\nClass = animation\nX = 7\nY = 8\n"
            "[smoke]\nClass = particles\nX = 9\nY = 10\n"
            "[zone]\nClass = object\nX = 11\nY = 12\n";
        file.write(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        return true;
    }();
    (void)written;
    return file;
}

std::string saved(CSpyObjManager& objects) {
    SaveWriter out;
    objects.SaveSelf(nullptr, out);
    return std::string(reinterpret_cast<const char*>(out.data()), out.size());
}

bool load(CSpyObjManager& objects, const std::string& bytes) {
    SaveReader in(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    objects.LoadSelf(nullptr, in);
    return !in.failed() && in.atEnd();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = objectsFile().path();
    CSpyObjManager objects;
    objects.CreateObjects("Hall", path);
    for (objects.Begin(); !objects.IsEndOfMap(); objects.Next()) objects.GetCurrObject()->Reset();

    // An exact copy, so that the reader cannot look past the input.
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string before = saved(objects);
    if (!load(objects, input)) {
        // A refused record changes no object.
        if (saved(objects) != before) __builtin_trap();
        return 0;
    }
    const std::string once = saved(objects);
    if (!load(objects, once)) __builtin_trap();
    const std::string twice = saved(objects);
    if (!load(objects, twice)) __builtin_trap();
    if (saved(objects) != twice) __builtin_trap();
    return 0;
}
