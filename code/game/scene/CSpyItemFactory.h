#pragma once

#include <string>

class CSpyItem;

// Makes scene items by the Class word of an item's definition in a room's
// items.ini. Its table holds every kind of scene item under the kind's
// static name, compared exactly and in the order "Item", "Container",
// "ZoomRoom", "Door". The item manager makes items only through it and
// knows no kind but the base.
class CSpyItemFactory {
public:
    // A new item of the kind of that exact name, neither set up nor held;
    // null for any other name, without a log line. The caller owns it.
    static CSpyItem* Create(const std::string& className);
    // A new item of the source's kind (its GetClassName) holding a copy of
    // every field of the source, the kind's own included; null when the
    // kind is not in the table. The caller owns it.
    static CSpyItem* Copy(const CSpyItem& source);
};
