#pragma once

#include <vector>

class CPersonage;

// What a personage's item scripts need of the other personages of the
// investigation: all of them, in the order of the personage list. The
// personages manager answers it; tests stand in for it.
class CPersonagesLookup {
public:
    virtual ~CPersonagesLookup() = default;

    // Every personage of the investigation, the asking one included.
    virtual std::vector<CPersonage*> GetAllPersonages() const = 0;
};
