#include "vorn/curves/aInterpolator.h"

// Names are indexed by the enum value, so their order must match InterpolationType; the range
// check keeps every other value off the table.
const char* InterpolationTypeToString(int type) {
    static const char* const names[] = {"constant", "linear",    "exp",      "expinv", "cubic",
                                        "spline",   "rectangle", "triangle", "sine",   "ramp"};
    if (type < 0 || type > 9) return "invalid";
    return names[type];
}
