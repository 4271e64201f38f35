// Reads arbitrary bytes as a particle definition file and checks what the
// reader promises about the parameters it keeps.
#include <cctype>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzInput.h"
#include "vorn/particles/aParticleDefinition.h"

namespace {

const vorn_fuzz::InputFile& input() {
    static const vorn_fuzz::InputFile file("fx.psys");
    return file;
}

void checkFinite(const float* values, int count) {
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(values[i])) __builtin_trap();
}

void checkColour(const D3DXCOLOR& c) {
    // Colours come only from colour words: every channel is a byte over 255.
    for (float channel : {c.r, c.g, c.b, c.a})
        if (!(channel >= 0.0f && channel <= 1.0f)) __builtin_trap();
}

void check(const aParticleDefinition& d) {
    // Counts must fit a non-negative int.
    for (uint32_t count : {d.maxParticles, d.particlesPerSec, d.stepsPerSec})
        if (count > static_cast<uint32_t>(INT_MAX)) __builtin_trap();
    for (const float* range : {d.emitterSize, d.particleLife, d.gravity, d.wind, d.radialAcceleration,
                               d.tangentialAcceleration, d.velocity, d.spread})
        checkFinite(range, 2);
    checkFinite(d.spin, 3);
    checkFinite(d.size, 3);
    for (float value : {d.emitterAngle, d.emitterLife, d.colorVariation, d.alphaVariation}) checkFinite(&value, 1);
    checkColour(d.startColor);
    checkColour(d.endColor);
    // A texture name is one word.
    if (d.textureName.size() > aParticleDefinition::kMaxTextureName) __builtin_trap();
    for (unsigned char c : d.textureName)
        if (c == '\0' || std::isspace(c)) __builtin_trap();
}

bool sameParameters(const aParticleDefinition& a, const aParticleDefinition& b) {
    auto same = [](const float* x, const float* y, int n) { return std::memcmp(x, y, n * sizeof(float)) == 0; };
    return a.maxParticles == b.maxParticles && a.particlesPerSec == b.particlesPerSec &&
           a.stepsPerSec == b.stepsPerSec && a.textureName == b.textureName && a.blendMode == b.blendMode &&
           a.emitterType == b.emitterType && same(a.emitterSize, b.emitterSize, 2) &&
           same(&a.emitterAngle, &b.emitterAngle, 1) && same(&a.emitterLife, &b.emitterLife, 1) &&
           a.spinByDirection == b.spinByDirection &&
           static_cast<uint32_t>(a.startColor) == static_cast<uint32_t>(b.startColor) &&
           static_cast<uint32_t>(a.endColor) == static_cast<uint32_t>(b.endColor) &&
           same(&a.colorVariation, &b.colorVariation, 1) && same(&a.alphaVariation, &b.alphaVariation, 1) &&
           same(a.spin, b.spin, 3) && same(a.size, b.size, 3) && same(a.particleLife, b.particleLife, 2) &&
           same(a.gravity, b.gravity, 2) && same(a.wind, b.wind, 2) &&
           same(a.radialAcceleration, b.radialAcceleration, 2) &&
           same(a.tangentialAcceleration, b.tangentialAcceleration, 2) && same(a.velocity, b.velocity, 2) &&
           same(a.spread, b.spread, 2) && a.spreadRelative == b.spreadRelative;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    input().write(data, size);
    aParticleDefinition definition;
    const bool read = definition.load(input().path());
    check(definition);
    // A file without text changes nothing.
    if (!read && !sameParameters(definition, aParticleDefinition())) __builtin_trap();
    // Each line sets what it gives whatever stood there before, so reading
    // the file a second time over its own result changes nothing.
    aParticleDefinition again = definition;
    again.load(input().path());
    if (!sameParameters(again, definition)) __builtin_trap();
    return 0;
}
