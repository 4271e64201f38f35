#pragma once

#include <deque>
#include <memory>
#include <string>

class CSpyEventBase;

// What an events file may hold that play accepts without a word but that
// its author surely did not mean, each logged once when the file is read:
// events that wait after each other in a cycle (none of them can fire), a
// name given to two events (only the first is found by name), and a name
// waited after or held before that names no event (the condition is passed
// over). Nothing is changed.
class CSpyEventsCheck {
public:
    static void Report(const std::string& investigation, const std::deque<std::shared_ptr<CSpyEventBase>>& events);
};
