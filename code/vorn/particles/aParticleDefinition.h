#pragma once

#include <cstdint>
#include <string>

#include "device/D3DXCOLOR.h"
#include "vorn/kernel/aRoot.h"

// The parameters of a particle definition file, read without any picture or
// device: the texture is only named here.
//
// Lines are "<key> <values>"; a line whose first word is no key is ignored
// (so ";" starts a comment). Keys: max_particles, fps, emitter_type,
// emitter_life, emitter_size, emitter_angle, emit_per_sec, blend_mode,
// spread, spread_relative, spin_by_dir, particle_life, gravity, wind,
// radial_acc, tangential_acc, velocity, spin, size, color, texture. A later
// line wins; a line giving fewer values than its key takes changes only
// those it gives.
class aParticleDefinition : public aRoot {
public:
    // Above this many steps per second a step would be too short for the
    // float clock to advance: an fps line asking for more is damaged.
    static constexpr unsigned kMaxStepsPerSec = 1000;
    // Longest texture name kept; a longer one is cut.
    static constexpr size_t kMaxTextureName = 100;

    // Reads the file over the current values and logs each damaged line;
    // false (with a log line) when the file is missing or holds no text.
    bool load(const std::string& file);
    // Applies one line; false when the line is damaged. Whatever a damaged
    // line still gives in full is kept.
    bool readLine(const std::string& line);

    uint32_t maxParticles = 100;
    uint32_t particlesPerSec = 30;
    uint32_t stepsPerSec = 0;
    std::string textureName;
    int blendMode = 0;
    int emitterType = 0;
    float emitterSize[2] = {0, 0};
    float emitterAngle = 0;
    float emitterLife = -1;
    bool spinByDirection = false;
    D3DXCOLOR startColor{1, 1, 1, 1};
    D3DXCOLOR endColor{1, 1, 1, 0};
    float colorVariation = 0;
    float alphaVariation = 0;
    float spin[3] = {0, 0, 0};  // start, end, variation
    float size[3] = {1, 0, 0};  // start, end, variation
    float particleLife[2] = {2, 3};
    float gravity[2] = {0, 0};
    float wind[2] = {0, 0};
    float radialAcceleration[2] = {0, 0};
    float tangentialAcceleration[2] = {0, 0};
    float velocity[2] = {30, 50};
    float spread[2] = {0, 6.2831855f};
    bool spreadRelative = false;
};
