/*
 * Exercises aParticleDefinition's reading of particle definition text on its own: load() reads a
 * file line by line through readLine, setting fields by key word and logging damaged lines, and
 * reports false for a missing or empty file. The fixture writes numbered .psys files into a
 * temporary directory and captures the log, and the checks use the shared helpers from
 * ParticleParameters.h.
 */
#include "vorn/particles/aParticleDefinition.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TestSupport.h"
#include "vorn/particles/ParticleParameters.h"

// The reader alone: no application, no graph server, no pictures.

namespace {

using particle_test::expectDefaults;

class ParticleDefinitionTest : public ::testing::Test {
protected:
    std::string psys(const std::string& text) {
        // The counter gives each call a new name, so files in one test never overwrite each other;
        // the first call writes fx1.psys.
        const std::string name = "fx" + std::to_string(++files) + ".psys";
        dir.write(name, text);
        return dir / name;
    }

    vorn_test::LogCapture log;
    vorn_test::TempDir dir;
    int files = 0;
};

TEST_F(ParticleDefinitionTest, MissingOrEmptyFilesGiveTheDefaults) {
    // A missing file, an empty one and one holding only line breaks all count as empty: load gives
    // false, every field stays default, and the log names the path.
    for (const std::string& file : {dir / "none.psys", psys(""), psys("\n\n\r\n")}) {
        log.clear();
        aParticleDefinition definition;
        EXPECT_FALSE(definition.load(file)) << file;
        expectDefaults(definition);
        EXPECT_TRUE(log.contains("aParticleSystem. Empty or missing particle file: " + file)) << file;
    }
    // Comments and unknown words alone are no damage.
    log.clear();
    aParticleDefinition comments;
    // Key words match exactly and by case, so Max_Particles and max_particlesX are unknown and
    // ignored; ';' and '#' comments are skipped; the file has content, so load gives true.
    EXPECT_TRUE(comments.load(psys("; a comment\n  # another\nMax_Particles 5\nmax_particlesX 7\n")));
    expectDefaults(comments);
    EXPECT_FALSE(log.contains("aParticleSystem."));
}

TEST_F(ParticleDefinitionTest, EveryKeyIsRead) {
    aParticleDefinition s;
    ASSERT_TRUE(s.load(psys(particle_test::kEveryKey)));
    EXPECT_EQ(s.maxParticles, 250u);
    EXPECT_EQ(s.stepsPerSec, 40u);
    EXPECT_EQ(s.emitterType, 1);
    EXPECT_EQ(s.emitterLife, 2.5f);
    EXPECT_EQ(s.emitterSize[0], 10.0f);
    EXPECT_EQ(s.emitterSize[1], 20.0f);
    EXPECT_EQ(s.emitterAngle, 0.75f);
    EXPECT_EQ(s.particlesPerSec, 70u);
    EXPECT_EQ(s.blendMode, 257);
    EXPECT_EQ(s.spread[0], -1.0f);
    EXPECT_EQ(s.spread[1], 1.0f);
    EXPECT_TRUE(s.spreadRelative);
    EXPECT_TRUE(s.spinByDirection);
    EXPECT_EQ(s.particleLife[0], 0.5f);
    EXPECT_EQ(s.particleLife[1], 1.5f);
    EXPECT_EQ(s.gravity[1], 6.0f);
    EXPECT_EQ(s.wind[0], -7.0f);
    EXPECT_EQ(s.radialAcceleration[1], 2.0f);
    EXPECT_EQ(s.tangentialAcceleration[0], 3.0f);
    EXPECT_EQ(s.velocity[0], 150.0f);
    EXPECT_EQ(s.velocity[1], 200.0f);
    EXPECT_EQ(s.spin[2], 0.5f);
    EXPECT_EQ(s.size[0], 1.5f);
    EXPECT_EQ(s.size[1], 3.0f);
    EXPECT_EQ(static_cast<uint32_t>(s.startColor), 0x80FF0000u);
    EXPECT_EQ(static_cast<uint32_t>(s.endColor), 0x0000FF00u);
    EXPECT_EQ(s.colorVariation, 0.25f);
    EXPECT_EQ(s.alphaVariation, 0.75f);
    EXPECT_EQ(s.textureName, "star");
}

// A damaged line logs itself and leaves the fields it could not give alone.
TEST_F(ParticleDefinitionTest, DamagedLinesAreLoggedAndChangeNothing) {
    // Each case is a one-line file; logged says whether it must produce an error line. The
    // rejected values are missing, unparseable, negative, above 32 bits, NaN, infinite, or fewer
    // than the key needs.
    const struct {
        const char* line;
        bool logged;
    } cases[] = {
        {"max_particles", true},
        {"max_particles lots", true},
        {"max_particles -5", true},
        {"max_particles 99999999999999", true},
        {"emit_per_sec 4294967296", true},
        {"fps -1", true},
        {"emitter_type 1e10x", false},  // reads 1, as the format does
        {"emitter_life nan", true},
        {"emitter_size 1e999 3", true},
        {"velocity abc def", true},
        {"spin 1 2", true},
        {"color 1FFFFFFFF 0 0 0", true},
        {"color zz", true},
        {"texture", true},
    };
    for (const auto& c : cases) {
        log.clear();
        const std::string file = psys(std::string(c.line) + "\n");
        aParticleDefinition s;
        s.load(file);
        // The error text ends with the whole line, so an exact match shows which line failed.
        EXPECT_EQ(log.contains("aParticleSystem. Error in file " + file + ", line: " + c.line), c.logged) << c.line;
        EXPECT_EQ(s.maxParticles, 100u) << c.line;
        EXPECT_EQ(s.particlesPerSec, 30u) << c.line;
        EXPECT_EQ(s.emitterLife, -1.0f) << c.line;
        EXPECT_EQ(s.emitterSize[0], 0.0f) << c.line;
        // The first value overflows and is refused, yet the second is still stored as 3, so values
        // are taken one by one; every other case leaves the checked fields at their defaults.
        EXPECT_EQ(s.emitterSize[1], c.line == std::string("emitter_size 1e999 3") ? 3.0f : 0.0f) << c.line;
        EXPECT_EQ(s.velocity[0], 30.0f) << c.line;
        EXPECT_EQ(static_cast<uint32_t>(s.startColor), 0xFFFFFFFFu) << c.line;
    }
    // A key word longer than 99 characters is no key at all.
    log.clear();
    aParticleDefinition longKey;
    // One hundred characters is one past the limit, so the line is ignored without any error.
    longKey.load(psys(std::string(100, 'k') + " 5\n"));
    expectDefaults(longKey);
    EXPECT_FALSE(log.contains("Error in file"));

    // A step rate too high for the clock is logged, but kept: the system
    // runs it at its limit.
    log.clear();
    aParticleDefinition fast;
    fast.load(psys("fps 2000000000\n"));
    EXPECT_TRUE(log.contains("line: fps 2000000000"));
    EXPECT_EQ(fast.stepsPerSec, 2000000000u);

    // A texture name is one word of at most 100 characters.
    aParticleDefinition named;
    // readLine takes a line without a file; the name is the first word, cut to kMaxTextureName
    // characters, and the rest of the line is dropped.
    EXPECT_TRUE(named.readLine("texture " + std::string(150, 'n') + " more"));
    EXPECT_EQ(named.textureName, std::string(aParticleDefinition::kMaxTextureName, 'n'));
    // A tab separates words as a space does.
    EXPECT_TRUE(named.readLine("texture\tspark glow"));
    EXPECT_EQ(named.textureName, "spark");
}

}  // namespace
