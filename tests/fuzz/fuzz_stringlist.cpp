// Splits arbitrary bytes into lines and checks what the line reader promises.
#include <cstddef>
#include <cstdint>
#include <string>

#include "vorn/file/aStringList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    aStringList list;
    list.load(data, size);
    size_t total = 0;
    size_t count = 0;
    for (list.first(); !list.isEnd(); list.next()) {
        const std::string& line = list.getCurrentElem();
        // No line keeps a line break, and the lines never hold more bytes
        // than the input.
        if (line.find_first_of("\r\n") != std::string::npos) __builtin_trap();
        total += line.size();
        ++count;
    }
    if (total > size) __builtin_trap();

    // A copy walks its own lines from where the source stood.
    list.first();
    if (count > 1) list.next();
    aStringList copy(list);
    aStringList assigned;
    assigned = list;
    for (aStringList* other : {&copy, &assigned}) {
        if (count > 0 && other->getCurrentElem() != list.getCurrentElem()) __builtin_trap();
        while (!other->isEnd()) other->next();
    }
    return 0;
}
