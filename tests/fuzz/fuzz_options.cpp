// Reads arbitrary bytes as an options file and walks everything it holds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <list>
#include <string>

#include "FuzzInput.h"
#include "vorn/file/aOptionsFile.h"

namespace {

// One file named input.ini, made on first use and rewritten by every run, so load always reads the
// current input.
const vorn_fuzz::InputFile& input() {
    static const vorn_fuzz::InputFile file("input.ini");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    input().write(data, size);
    aOptionsFile file;
    file.load(input().path());

    std::string firstName;
    bool any = false;
    // The section and key loops move a cursor inside file; the getCurrent calls read whatever that
    // cursor stands on.
    for (file.firstSection(); !file.isEndOfSections(); file.nextSection()) {
        const std::string section = file.getCurrentSectionName();
        // A section name ends at the first ']'.
        if (section.find(']') != std::string::npos) __builtin_trap();
        // The first section's name is kept so the cursor can be sent back to it after the walk.
        if (!any) firstName = section;
        any = true;
        for (file.firstKeyInCurrentSection(); !file.isEndOfKeysInCurrentSection(); file.nextKeyInCurrentSection()) {
            const std::string key = file.getCurrentKeyNameInCurrentSection();
            const std::string value = file.getCurrentKeyValueInCurrentSection();
            // A key name ends at ' ' or '=', a value at ';'.
            if (key.find_first_of(" =") != std::string::npos) __builtin_trap();
            if (value.find(';') != std::string::npos) __builtin_trap();
            // A key met while walking must also be found by lookup, both here and through its
            // section's name.
            if (!file.isKeyExistInCurrentSection(key)) __builtin_trap();
            std::list<std::string> pieces;
            file.getListFromCurrentSection(&pieces, key);
            for (const std::string& piece : pieces)
                if (piece.empty() || piece.find_first_of(", ") != std::string::npos) __builtin_trap();
            std::list<int> numbers;
            file.getIntListFromCurrentSection(&numbers, key);
            // Traps unless the int list has one entry per list piece, whatever the pieces hold.
            if (numbers.size() != pieces.size()) __builtin_trap();
            (void)file.getIntFromCurrentSection(key);
            if (!file.isKeyExist(section, key)) __builtin_trap();
        }
    }
    if (any) {
        if (!file.goSectionByName(firstName)) __builtin_trap();
        // The key cursor is reset before copying, so the assignment below must carry the section
        // cursor too.
        file.firstKeyInCurrentSection();
        aOptionsFile copy;
        copy = file;
        if (copy.getCurrentSectionName() != firstName) __builtin_trap();
        // A key set on the copy must read back under the first section.
        copy.set(firstName, "fuzz", "value");
        if (copy.get(firstName, "fuzz") != "value") __builtin_trap();
    }
    return 0;
}
