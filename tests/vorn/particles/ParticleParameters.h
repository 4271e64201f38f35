/*
 * Shared checks for the parameters that a particle definition and a particle system both carry.
 * The checks are templates, so any type with the same member names can be passed. expectDefaults
 * checks a fresh object against the default values, expectSameParameters compares two objects
 * field by field, and kEveryKey is a definition text that moves every key off its default for use
 * with both.
 */
#pragma once

// Checks over the parameters that a particle definition and a particle
// system both carry, under the same names.

#include <gtest/gtest.h>

#include <cstdint>

namespace particle_test {

// The values of a definition that no line has changed.
template <class Parameters>
void expectDefaults(const Parameters& s) {
    EXPECT_EQ(s.maxParticles, 100u);
    EXPECT_EQ(s.stepsPerSec, 0u);
    EXPECT_EQ(s.emitterType, 0);
    EXPECT_EQ(s.emitterLife, -1.0f);
    EXPECT_EQ(s.emitterSize[0], 0.0f);
    EXPECT_EQ(s.emitterSize[1], 0.0f);
    EXPECT_EQ(s.emitterAngle, 0.0f);
    EXPECT_EQ(s.particlesPerSec, 30u);
    EXPECT_EQ(s.blendMode, 0);
    EXPECT_EQ(s.spread[0], 0.0f);
    // The default spread is the float nearest 2π, so it is compared within a few units in the last
    // place; every other default is exact.
    EXPECT_FLOAT_EQ(s.spread[1], 6.2831855f);
    EXPECT_FALSE(s.spreadRelative);
    EXPECT_FALSE(s.spinByDirection);
    EXPECT_EQ(s.particleLife[0], 2.0f);
    EXPECT_EQ(s.particleLife[1], 3.0f);
    // The four two-value ranges all default to zero, so one loop checks them through their array
    // pointers.
    for (const float* range : {s.gravity, s.wind, s.radialAcceleration, s.tangentialAcceleration}) {
        EXPECT_EQ(range[0], 0.0f);
        EXPECT_EQ(range[1], 0.0f);
    }
    EXPECT_EQ(s.velocity[0], 30.0f);
    EXPECT_EQ(s.velocity[1], 50.0f);
    EXPECT_EQ(s.spin[0], 0.0f);
    EXPECT_EQ(s.spin[1], 0.0f);
    EXPECT_EQ(s.spin[2], 0.0f);
    EXPECT_EQ(s.size[0], 1.0f);
    EXPECT_EQ(s.size[1], 0.0f);
    EXPECT_EQ(s.size[2], 0.0f);
    // Colors are compared as 32-bit values, so the member type only needs a conversion to
    // uint32_t: start has every bit set, end the same with the top byte cleared.
    EXPECT_EQ(static_cast<uint32_t>(s.startColor), 0xFFFFFFFFu);
    EXPECT_EQ(static_cast<uint32_t>(s.endColor), 0x00FFFFFFu);
    EXPECT_EQ(s.colorVariation, 0.0f);
    EXPECT_EQ(s.alphaVariation, 0.0f);
    EXPECT_TRUE(s.textureName.empty());
}

// Every parameter of `a` equals that of `b`, the texture name included.
template <class A, class B>
void expectSameParameters(const A& a, const B& b) {
    // Floats are compared exactly, so both objects must hold the very same values, as when one is
    // copied from the other or both read the same text.
    EXPECT_EQ(a.maxParticles, b.maxParticles);
    EXPECT_EQ(a.particlesPerSec, b.particlesPerSec);
    EXPECT_EQ(a.stepsPerSec, b.stepsPerSec);
    EXPECT_EQ(a.textureName, b.textureName);
    EXPECT_EQ(a.blendMode, b.blendMode);
    EXPECT_EQ(a.emitterType, b.emitterType);
    EXPECT_EQ(a.emitterAngle, b.emitterAngle);
    EXPECT_EQ(a.emitterLife, b.emitterLife);
    EXPECT_EQ(a.spinByDirection, b.spinByDirection);
    EXPECT_EQ(static_cast<uint32_t>(a.startColor), static_cast<uint32_t>(b.startColor));
    EXPECT_EQ(static_cast<uint32_t>(a.endColor), static_cast<uint32_t>(b.endColor));
    EXPECT_EQ(a.colorVariation, b.colorVariation);
    EXPECT_EQ(a.alphaVariation, b.alphaVariation);
    EXPECT_EQ(a.spreadRelative, b.spreadRelative);
    // spin and size hold three values each; the ranges below hold two.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.spin[i], b.spin[i]) << i;
        EXPECT_EQ(a.size[i], b.size[i]) << i;
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(a.emitterSize[i], b.emitterSize[i]) << i;
        EXPECT_EQ(a.particleLife[i], b.particleLife[i]) << i;
        EXPECT_EQ(a.gravity[i], b.gravity[i]) << i;
        EXPECT_EQ(a.wind[i], b.wind[i]) << i;
        EXPECT_EQ(a.radialAcceleration[i], b.radialAcceleration[i]) << i;
        EXPECT_EQ(a.tangentialAcceleration[i], b.tangentialAcceleration[i]) << i;
        EXPECT_EQ(a.velocity[i], b.velocity[i]) << i;
        EXPECT_EQ(a.spread[i], b.spread[i]) << i;
    }
}

// A definition giving every key a value other than its default.
inline const char* const kEveryKey =
    "max_particles 250\n"
    "\tfps 40\n"
    "emitter_type 1\n"
    "emitter_life 2.5\n"
    "emitter_size 10 20\n"
    "emitter_angle 0.5\n"
    "emit_per_sec 70\n"
    "blend_mode 257\n"
    "spread -1 1\n"
    "spread_relative 3\n"
    "spin_by_dir 1\n"
    "particle_life 0.5 1.5\n"
    "gravity 5 6\n"
    "wind -7 -8\n"
    "radial_acc 1 2\n"
    "tangential_acc 3 4\n"
    "velocity 100 200\n"
    "spin 1 2 0.5\n"
    "size 1.5 3 1\n"
    "color 80FF0000 0000ff00 0.25 0.75\n"
    "texture star\n"
    // A later line wins; a line that gives fewer values keeps the rest.
    "emitter_angle 0.75\n"
    "velocity 150\n";

}  // namespace particle_test
