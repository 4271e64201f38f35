/*
 * Checks the two-component vector's inequality, which compares components exactly, and its
 * arithmetic on each component.
 */
#include "device/D3DXVECTOR2.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(D3DXVECTOR2Test, ComparesExactlyAndNaNNeverEquals) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(D3DXVECTOR2(1, 2) != D3DXVECTOR2(1, 2));
    EXPECT_TRUE(D3DXVECTOR2(1, 2) != D3DXVECTOR2(1, 2.0001f));
    // A not-a-number component makes two otherwise equal vectors unequal, in either position.
    EXPECT_TRUE(D3DXVECTOR2(nan, 2) != D3DXVECTOR2(nan, 2));
    EXPECT_TRUE(D3DXVECTOR2(1, nan) != D3DXVECTOR2(1, nan));
}

TEST(D3DXVECTOR2Test, ArithmeticIsComponentWise) {
    D3DXVECTOR2 v(1, 2);
    const D3DXVECTOR2 w(3, 5);
    const D3DXVECTOR2 zero;
    EXPECT_FALSE(zero != D3DXVECTOR2(0, 0));
    EXPECT_FALSE(v + w != D3DXVECTOR2(4, 7));
    EXPECT_FALSE(v - w != D3DXVECTOR2(-2, -3));
    EXPECT_FALSE(w * 2 != D3DXVECTOR2(6, 10));
    // Halving odd components gives exact values, so the exact comparison holds.
    EXPECT_FALSE(w / 2 != D3DXVECTOR2(1.5f, 2.5f));
    v += w;
    EXPECT_FALSE(v != D3DXVECTOR2(4, 7));
    v -= w;
    EXPECT_FALSE(v != D3DXVECTOR2(1, 2));
}

}  // namespace
