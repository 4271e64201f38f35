/*
 * Parses the stored script text into typed values with sscanf. Each reader starts from zeros, so
 * fields that cannot be read stay 0.
 */
#include "vorn/gui/Property.h"

#include <cstdio>

namespace GUI {

int32_t Property::GetInt() const {
    int result = 0;
    // The "%i" format reads "0x10" as 16 and "010" as 8.
    std::sscanf(value.c_str(), "%i", &result);
    return result;
}

bool Property::GetBool() const { return GetInt() != 0; }

float Property::GetFloat() const {
    float result = 0;
    std::sscanf(value.c_str(), "%f", &result);
    return result;
}

void Property::GetRect(aRect& rect) const {
    short fields[4] = {0, 0, 0, 0};
    // The fields are read as signed shorts; the sizes are then cast to uint16_t, so "0 0 -1 5"
    // gives a width of 65535.
    std::sscanf(value.c_str(), "%hi %hi %hi %hi", &fields[0], &fields[1], &fields[2], &fields[3]);
    rect.x = fields[0];
    rect.y = fields[1];
    rect.w = static_cast<uint16_t>(fields[2]);
    rect.h = static_cast<uint16_t>(fields[3]);
}

D3DXVECTOR2 Property::GetVector() const {
    D3DXVECTOR2 result(0, 0);
    std::sscanf(value.c_str(), "%f %f", &result.x, &result.y);
    return result;
}

uint32_t Property::GetColor() const {
    unsigned result = 0;
    std::sscanf(value.c_str(), "%x", &result);
    return result;
}

void Property::GetColor4(uint32_t (&colours)[4]) const {
    unsigned read[4] = {0, 0, 0, 0};
    // The values are read into unsigned temporaries because "%x" needs unsigned pointers.
    std::sscanf(value.c_str(), "%x %x %x %x", &read[0], &read[1], &read[2], &read[3]);
    for (int i = 0; i < 4; ++i) colours[i] = read[i];
}

}  // namespace GUI
