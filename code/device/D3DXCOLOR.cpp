#include "device/D3DXCOLOR.h"

#include <cmath>

namespace {

// The low 8 bits of the integer part of 255 x channel. A value with no
// integer representation (NaN, infinities, beyond 64 bits) gives 0, as the
// processor's own truncation would leave no low bits either.
uint32_t channelByte(float channel) {
    const double scaled = 255.0 * static_cast<double>(channel);
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18) return 0;
    return static_cast<uint32_t>(static_cast<int64_t>(scaled)) & 255u;
}

}  // namespace

D3DXCOLOR& D3DXCOLOR::operator=(uint32_t colour) {
    r = static_cast<float>(((colour >> 16) & 255u) / 255.0);
    g = static_cast<float>(((colour >> 8) & 255u) / 255.0);
    b = static_cast<float>((colour & 255u) / 255.0);
    a = static_cast<float>((colour >> 24) / 255.0);
    return *this;
}

D3DXCOLOR::operator uint32_t() const {
    return (channelByte(a) << 24) | (channelByte(r) << 16) | (channelByte(g) << 8) | channelByte(b);
}
