#pragma once

#include <cstdint>
#include <vector>

// What the test bench asks of the room of labelled bottles that belongs to
// it: the bench hands it the bottle order of each new test series, and a
// laboratory between two samples starts it over. The bottle room implements
// it; the bench finds it by name through the rooms manager, since a shared
// area never includes a room's folder.
class cButtlesOrderTaker {
public:
    // One place index per place, each below the number of places.
    virtual void SetButtlesOrder(const std::vector<uint16_t>& order) = 0;
    virtual void UserReset() = 0;

protected:
    ~cButtlesOrderTaker() = default;
};
