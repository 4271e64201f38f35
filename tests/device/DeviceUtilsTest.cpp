/*
 * Checks that error codes map to their symbolic names, and that a code without one comes back as
 * lowercase hexadecimal of its 32-bit value.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "device/DeviceUtils.h"

namespace {

TEST(DeviceUtilities, ErrorNames) {
    EXPECT_STREQ(DXGetErrorString8(-2072), "D3DERR_WRONGTEXTUREFORMAT");
    EXPECT_STREQ(DXGetErrorString8(-2086), "D3DERR_CONFLICTINGTEXTUREPALETTE");
    EXPECT_STREQ(DXGetErrorString8(static_cast<int32_t>(0x8007000E)), "E_OUTOFMEMORY");
    EXPECT_STREQ(DXGetErrorString8(-2087), "fffff7d9");
    EXPECT_STREQ(DXGetErrorString8(0x1234), "1234");
}

}  // namespace
