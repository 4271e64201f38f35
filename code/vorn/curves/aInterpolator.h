#pragma once

// Kinds of interpolation that data may name; nothing evaluates them yet.
enum InterpolationType : int {
    INTERPOLATION_CONSTANT = 0,
    INTERPOLATION_LINEAR = 1,
    INTERPOLATION_EXP = 2,
    INTERPOLATION_EXPINV = 3,
    INTERPOLATION_CUBIC = 4,
    INTERPOLATION_SPLINE = 5,
    INTERPOLATION_RECTANGLE = 6,
    INTERPOLATION_TRIANGLE = 7,
    INTERPOLATION_SINE = 8,
    INTERPOLATION_RAMP = 9,
};

// "constant", "linear", ..., "ramp"; "invalid" for any other value.
const char* InterpolationTypeToString(int type);
