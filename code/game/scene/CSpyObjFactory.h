#pragma once

#include <string>

class CSpyObject;

// Makes scene objects by the Class word of a room's objects.ini. Its table
// holds every kind of scene object under the kind's static name, compared
// exactly and in the order "object", "image", "animation", "particles",
// "text". The object manager makes objects only through it and knows no
// kind but the base.
class CSpyObjFactory {
public:
    // A new object of the kind of that exact name, not set up; null for any
    // other name, without a log line. The caller owns it.
    static CSpyObject* Create(const std::string& className);
};
