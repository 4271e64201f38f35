/*
 * Reads a particle definition file into the public fields of aParticleDefinition, one line at a
 * time. load first checks that some line holds non-blank text, then hands every line to readLine.
 * readLine takes the first word as the key and reads the values after it with sscanf, using small
 * readers for counts, signed whole numbers, flags and one to three floats. Each reader writes only
 * the values it read in full and in range, so a damaged line still applies what it gave and leaves
 * the other fields as they were.
 */
#include "vorn/particles/aParticleDefinition.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

#include "vorn/file/aStringList.h"
#include "vorn/kernel/aLog.h"

namespace {

D3DXCOLOR colorOf(uint32_t word) {
    D3DXCOLOR colour;
    // The conversion from a 32-bit word is D3DXCOLOR's own assignment, so the packing of the
    // channels follows that class.
    colour = word;
    return colour;
}

}  // namespace

bool aParticleDefinition::load(const std::string& file) {
    aStringList lines(file);
    bool anyText = false;
    // The first pass stops at the first line with any non-blank character.
    for (lines.first(); !lines.isEnd() && !anyText; lines.next())
        anyText = lines.getCurrentElem().find_first_not_of(" \t\r\n") != std::string::npos;
    if (!anyText) {
        a_log("aParticleSystem. Empty or missing particle file: %s", file.c_str());
        return false;
    }
    for (lines.first(); !lines.isEnd(); lines.next()) {
        const std::string& line = lines.getCurrentElem();
        // A damaged line is logged and reading goes on; load still returns true.
        if (!readLine(line)) a_log("aParticleSystem. Error in file %s, line: %s", file.c_str(), line.c_str());
    }
    return true;
}

bool aParticleDefinition::readLine(const std::string& line) {
    const char* text = line.c_str();
    size_t start = 0;
    while (text[start] != '\0' && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    size_t end = start;
    while (text[end] != '\0' && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    // A first word too long for the key buffer matches no key.
    if (end - start > 99) return true;
    // A blank line gives an empty key, which matches no key, so readLine returns true for it.
    const std::string key(text + start, end - start);

    // Whole numbers: a count must fit a non-negative int, any other value an int.
    auto readInt = [&](long long low, long long& out) {
        long long value = 0;
        // "%*s" skips the key word, so the number must be the next word.
        if (std::sscanf(text, "%*s %lld", &value) != 1) return false;
        // Values above INT_MAX or below `low` leave the field unchanged. For example,
        // "max_particles -5" fails because counts pass a low of 0.
        if (value < low || value > std::numeric_limits<int>::max()) return false;
        out = value;
        return true;
    };
    auto readCount = [&](uint32_t& field) {
        long long value = 0;
        if (!readInt(0, value)) return false;
        field = static_cast<uint32_t>(value);
        return true;
    };
    auto readSigned = [&](int& field) {
        long long value = 0;
        if (!readInt(std::numeric_limits<int>::min(), value)) return false;
        field = static_cast<int>(value);
        return true;
    };
    auto readFlag = [&](bool& field) {
        int value = 0;
        if (!readSigned(value)) return false;
        // Any nonzero number, negative ones included, sets the flag.
        field = value != 0;
        return true;
    };
    // Up to three floats; the values given and finite are kept.
    auto readFloats = [&](float* fields, int count) {
        float values[3] = {0, 0, 0};
        const char* formats[] = {"%*s %f", "%*s %f %f", "%*s %f %f %f"};
        // `count` picks the format with that many floats. A got of 0, or EOF (negative), writes
        // nothing.
        const int got = std::sscanf(text, formats[count - 1], &values[0], &values[1], &values[2]);
        // Example: "velocity 40" gives got 1, so velocity[0] becomes 40, velocity[1] keeps its
        // value and the line counts as damaged.
        bool whole = got == count;
        for (int i = 0; i < got && i < count; ++i) {
            if (std::isfinite(values[i]))
                fields[i] = values[i];
            else
                whole = false;
        }
        return whole;
    };

    if (key == "max_particles") return readCount(maxParticles);
    if (key == "fps") {
        if (!readCount(stepsPerSec)) return false;
        // The value is stored even when it exceeds kMaxStepsPerSec, and the line is reported.
        // Update caps the rate it steps at.
        return stepsPerSec <= kMaxStepsPerSec;
    }
    if (key == "emitter_type") return readSigned(emitterType);
    if (key == "emitter_life") return readFloats(&emitterLife, 1);
    if (key == "emitter_size") return readFloats(emitterSize, 2);
    if (key == "emitter_angle") return readFloats(&emitterAngle, 1);
    if (key == "emit_per_sec") return readCount(particlesPerSec);
    if (key == "blend_mode") return readSigned(blendMode);
    if (key == "spread") return readFloats(spread, 2);
    if (key == "spread_relative") return readFlag(spreadRelative);
    if (key == "spin_by_dir") return readFlag(spinByDirection);
    if (key == "particle_life") return readFloats(particleLife, 2);
    if (key == "gravity") return readFloats(gravity, 2);
    if (key == "wind") return readFloats(wind, 2);
    if (key == "radial_acc") return readFloats(radialAcceleration, 2);
    if (key == "tangential_acc") return readFloats(tangentialAcceleration, 2);
    if (key == "velocity") return readFloats(velocity, 2);
    if (key == "spin") return readFloats(spin, 3);
    if (key == "size") return readFloats(size, 3);
    if (key == "color") {
        unsigned long words[2] = {0, 0};
        float variations[2] = {0, 0};
        // unsigned long may be wider than 32 bits, so a hex word above 0xFFFFFFFF is refused
        // rather than cut.
        const int got = std::sscanf(text, "%*s %lx %lx %f %f", &words[0], &words[1], &variations[0], &variations[1]);
        bool whole = got == 4;
        D3DXCOLOR* colours[] = {&startColor, &endColor};
        float* fields[] = {&colorVariation, &alphaVariation};
        // Values are applied in order as far as sscanf got. Two words and one float set both
        // colours and colorVariation, and the line is still damaged.
        for (int i = 0; i < got; ++i) {
            if (i < 2) {
                if (words[i] <= 0xFFFFFFFFul)
                    *colours[i] = colorOf(static_cast<uint32_t>(words[i]));
                else
                    whole = false;
            } else if (std::isfinite(variations[i - 2])) {
                *fields[i - 2] = variations[i - 2];
            } else {
                whole = false;
            }
        }
        return whole;
    }
    if (key == "texture") {
        static_assert(kMaxTextureName == 100, "the format below reads at most 100 characters");
        char name[kMaxTextureName + 1] = {0};
        // %100s reads one word of at most 100 characters, so a name ends at its first blank and a
        // longer one is cut. The buffer's extra byte holds the terminator.
        if (std::sscanf(text, "%*s %100s", name) != 1) return false;
        textureName = name;
        return true;
    }
    return true;  // not a key: a comment
}
