#pragma once

#include <string>

class CSpyEventBase;

// Makes scripted events by the section names of an events file. Its table
// holds each kind of event under the kind's static name, compared exactly
// and in order; the events manager makes events only through it.
class CSpyEventFactory {
public:
    // A new event of the kind of that exact name, not initialised; null for
    // any other name, without a log line. The caller owns it.
    static CSpyEventBase* Create(const std::string& className);
};
