/*
 * Turns device error codes into names for logging, falling back to the code's 32-bit hexadecimal
 * form for any it does not know. It also sets the OpenGL colour from a word whose lowest byte is
 * red.
 */
#include "device/DeviceUtils.h"

#include <GL/gl.h>

#include <cstdint>
#include <cstdio>

const char* DXGetErrorString8(long code) {
    switch (code) {
        case static_cast<long>(0x8007000E):
        // A 64-bit long can hold this code either as the unsigned word or as its sign-extended
        // 32-bit value, and both labels give the name.
        case static_cast<long>(static_cast<int32_t>(0x8007000E)): return "E_OUTOFMEMORY";
        case -2072: return "D3DERR_WRONGTEXTUREFORMAT";
        case -2073: return "D3DERR_UNSUPPORTEDCOLOROPERATION";
        case -2074: return "D3DERR_UNSUPPORTEDCOLORARG";
        case -2075: return "D3DERR_UNSUPPORTEDALPHAOPERATION";
        case -2076: return "D3DERR_UNSUPPORTEDALPHAARG";
        case -2077: return "D3DERR_TOOMANYOPERATIONS";
        case -2078: return "D3DERR_CONFLICTINGTEXTUREFILTER";
        case -2079: return "D3DERR_UNSUPPORTEDFACTORVALUE";
        case -2081: return "D3DERR_CONFLICTINGRENDERSTATE";
        case -2082: return "D3DERR_UNSUPPORTEDTEXTUREFILTER";
        case -2086: return "D3DERR_CONFLICTINGTEXTUREPALETTE";
        default: break;
    }
    // Codes are 32-bit values: -2087 reads fffff7d9.
    static char buffer[52];
    std::snprintf(buffer, sizeof buffer, "%x", static_cast<unsigned>(code));
    return buffer;
}

void SetWin32Color(unsigned long colour) {
    // For example, 0x80FF0000 gives red 0, green 0, blue 1 and alpha 128/255.
    glColor4f(static_cast<float>(colour & 0xFF) / 255.0f, static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
              static_cast<float>((colour >> 16) & 0xFF) / 255.0f, static_cast<float>((colour >> 24) & 0xFF) / 255.0f);
}
