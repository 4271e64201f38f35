/*
 * Tests CParticleManager, which reads list files whose lines name .psys files beside the list and
 * builds one particle system per line under a group. Init takes the image manager and the image
 * group, "particles", in which textures are looked up. The fixture writes Fog.psys and Smoke.psys
 * into fx, and list() writes a fresh numbered list there so the names resolve beside it. loadDot
 * makes and loads the "dot" texture only when a test wants it found. Systems come either from the
 * AddListToTask and LoadTask queue or from Load directly, and are found again with
 * GetParticleSystem by name and group.
 */
#include "game/resources/CParticleManager.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TestSupport.h"
#include "vorn/gfx/GfxTestSupport.h"
#include "vorn/gfx/aImageManager.h"

namespace {

// Particle files Fog.psys and Smoke.psys (textured by "dot") beside a list,
// and an image manager on a small real graph server.
class ParticleManagerTest : public gfx_test::GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        dir.write("fx/Fog.psys", "emit_per_sec 11\ntexture dot\n");
        dir.write("fx/Smoke.psys", "emit_per_sec 22\ntexture dot\n");
        particles.Init(&images, "particles");
    }
    std::string list(const std::string& text) {
        const std::string name = "fx/_particles" + std::to_string(++lists) + ".list";
        dir.write(name, text);
        return dir / name;
    }
    // The 4 x 4 white image is made in the test directory and loaded under the given group, so the
    // texture lookup during loading can find it.
    void loadDot(const std::string& group) {
        vorn_test::run(dir.path(), "convert -size 4x4 xc:white dot.png");
        dir.write("_images.list", "dot.png 8888 8888\n");
        images.Load(dir / "_images.list", group);
    }

    vorn_test::TempDir dir;
    vorn_test::LogCapture log;
    aImageManager images;
    CParticleManager particles;
    int lists = 0;
};

TEST_F(ParticleManagerTest, ListLinesAreSystemsFoundWithoutRegardToCase) {
    // The image group is loaded as "Particles" while Init was given "particles"; the silent log
    // below shows the texture is still found.
    loadDot("Particles");
    particles.AddListToTask(list("Fog\nSmoke\n"), "");
    EXPECT_EQ(particles.GetParticleSystem("Fog", ""), nullptr) << "queued, not loaded";
    log.clear();
    particles.LoadTask();
    EXPECT_FALSE(log.contains("aImageManager")) << "textures come from the group given to Init";

    aParticleSystem* fog = particles.GetParticleSystem("fOG", "");
    ASSERT_NE(fog, nullptr);
    EXPECT_EQ(fog->particlesPerSec, 11u);
    EXPECT_EQ(fog->textureName, "dot");
    // A freshly loaded system has no live emitter.
    EXPECT_FALSE(fog->IsEmitterAlive());
    aParticleSystem* smoke = particles.GetParticleSystem("SMOKE", "");
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->particlesPerSec, 22u);

    EXPECT_EQ(particles.GetParticleSystem("Rain", ""), nullptr);
    EXPECT_TRUE(log.contains("CParticleManager. Cannot find particle: Rain"));
    EXPECT_EQ(particles.GetParticleSystem("Fog", "A"), nullptr);
    EXPECT_TRUE(log.contains("CParticleManager. Cannot find particle: Fog : A"));
}

// Without loadDot the texture lookup fails, and the miss names the texture group from Init, not
// the particle group.
TEST_F(ParticleManagerTest, EachGroupHasItsOwnSystems) {
    // No texture loaded: the lookup names the texture group.
    const std::string fx = list("Fog\n");
    particles.AddListToTask(fx, "A");
    particles.AddListToTask(fx, "B");
    particles.LoadTask();
    EXPECT_TRUE(log.contains("aImageManager. Cannot find image: dot : particles"));
    aParticleSystem* a = particles.GetParticleSystem("Fog", "A");
    aParticleSystem* b = particles.GetParticleSystem("fog", "b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // Each group gets its own system, so changing the one in A leaves the one in B with the value
    // from the file.
    a->particlesPerSec = 99;
    EXPECT_EQ(b->particlesPerSec, 11u);

    // A second load of the name into a group keeps the first system.
    log.clear();
    particles.Load(fx, "A");
    // The duplicate message names the .psys file, and the system keeps the value set above rather
    // than being read again.
    EXPECT_EQ(log.count("CParticleManager. Particle with name \"Fog.psys\" already loaded!"), 1u);
    EXPECT_EQ(particles.GetParticleSystem("Fog", "A"), a);
    EXPECT_EQ(a->particlesPerSec, 99u);
}

TEST_F(ParticleManagerTest, LinesLoadAndDeleteUnderTheirFirstWord) {
    // Anything after the first word, separated by a space or a tab, is ignored.
    const std::string fx = list("Fog thick and low\nSmoke\tslow\n");
    particles.Load(fx, "A");
    particles.Load(fx, "B");
    ASSERT_NE(particles.GetParticleSystem("Fog", "A"), nullptr);
    EXPECT_EQ(particles.GetParticleSystem("Smoke", "A")->particlesPerSec, 22u);

    particles.DeleteParticles(fx, "A");
    log.clear();
    EXPECT_EQ(particles.GetParticleSystem("Fog", "A"), nullptr);
    EXPECT_EQ(particles.GetParticleSystem("Smoke", "A"), nullptr);
    EXPECT_NE(particles.GetParticleSystem("Fog", "B"), nullptr);
    // Deleting what is gone passes over it.
    particles.DeleteParticles(fx, "A");
    EXPECT_NE(particles.GetParticleSystem("Smoke", "B"), nullptr);

    // A line without a first word names nothing.
    particles.Load(list(" Fog\n"), "C");
    EXPECT_TRUE(log.contains("CParticleManager. Error in line:  Fog"));
    EXPECT_EQ(particles.GetParticleSystem("Fog", "C"), nullptr);

    // A manager without Init logs and loads nothing.
    CParticleManager bare;
    bare.Load(fx, "");
    EXPECT_TRUE(log.contains("CParticleManager. Class Not Initialized!"));
}

}  // namespace
