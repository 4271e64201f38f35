/*
 * Checks aParticleSystem against a Direct3D 8 device that records its work. ParticleTest builds a
 * 128 × 96 graph server whose adapter makes a RecordingDevice. That device notes each buffer
 * length asked for, and at each indexed draw it copies the bound vertices, indices, format,
 * texture flag and the server's blend mode into the global g_record; it can also fail calls on
 * request. Each test writes definition text to a fresh file with psys, builds systems from it and
 * drives Fire, Update, Restart and Render, then checks particle counts, the pool, the static
 * shared buffers, the quads drawn and the pixels on screen. g_record must be reset before each
 * test, and the adapter hook is set only while a server is being built.
 */
#include "vorn/particles/aParticleSystem.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "device/IDirect3D8.h"
#include "device/IDirect3DDevice8.h"
#include "device/IDirect3DIndexBuffer8.h"
#include "device/IDirect3DVertexBuffer8.h"
#include "platform/MacUtils.h"
#include "support/TestSupport.h"
#include "vorn/app/aApplication.h"
#include "vorn/gfx/CapturedFrame.h"
#include "vorn/gfx/GfxTestSupport.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gfx/aImage.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/particles/ParticleParameters.h"
#include "vorn/particles/aParticleDefinition.h"

namespace {

using Vertex = aParticleSystem::Vertex;

// One indexed draw as the device received it.
struct Draw {
    // The device state in force when the draw arrived: the last vertex format, stream stride and
    // index base set, and whether the texture set last was non-null.
    DWORD vertexFormat;
    UINT stride;
    UINT base;
    bool textured;
    D3DPRIMITIVETYPE type;
    UINT vertexCount;
    UINT primitives;
    // Read from the application's graph server when the draw arrives, so a test can see the blend
    // mode the system had set during Render.
    int blendMode;
    // Copies of the first vertexCount vertices and 3 × primitives indices of the bound buffers,
    // taken at draw time so later writes to those buffers can't change what was recorded.
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
};

// Global so the device, made inside the graph server, and the tests can reach the same record;
// SetUp and the test without a fixture each reset it to defaults.
struct Record {
    std::vector<Draw> draws;
    std::vector<UINT> vertexBuffers;  // the lengths asked for
    std::vector<UINT> indexBuffers;
    // A negative value makes the matching call return it without creating or drawing; D3D_OK lets
    // the call through to the base device.
    HRESULT failVertexBuffer = D3D_OK;
    HRESULT failIndexBuffer = D3D_OK;
    HRESULT failDraw = D3D_OK;
} g_record;

// The real device, recording buffer creation and indexed draws (and
// failing them on request).
class RecordingDevice : public IDirect3DDevice8 {
public:
    // The length is recorded before the failure check, so failed attempts are counted too.
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD format, D3DPOOL pool,
                               IDirect3DVertexBuffer8** buffer) override {
        g_record.vertexBuffers.push_back(length);
        if (g_record.failVertexBuffer < 0) return g_record.failVertexBuffer;
        return IDirect3DDevice8::CreateVertexBuffer(length, usage, format, pool, buffer);
    }
    HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DIndexBuffer8** buffer) override {
        g_record.indexBuffers.push_back(length);
        if (g_record.failIndexBuffer < 0) return g_record.failIndexBuffer;
        return IDirect3DDevice8::CreateIndexBuffer(length, usage, format, pool, buffer);
    }
    // The Set overrides remember the last state bound so DrawIndexedPrimitive can record it; each
    // one still forwards to the base device.
    HRESULT SetVertexShader(DWORD format) override {
        m_format = format;
        return IDirect3DDevice8::SetVertexShader(format);
    }
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) override {
        m_stream = buffer;
        m_stride = stride;
        return IDirect3DDevice8::SetStreamSource(stream, buffer, stride);
    }
    HRESULT SetIndices(IDirect3DIndexBuffer8* indices, UINT base) override {
        m_indices = indices;
        m_base = base;
        return IDirect3DDevice8::SetIndices(indices, base);
    }
    HRESULT SetTexture(DWORD stage, IDirect3DTexture8* texture) override {
        m_textured = texture != nullptr;
        return IDirect3DDevice8::SetTexture(stage, texture);
    }
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount, UINT startIndex,
                                 UINT primitives) override {
        // The snapshot is pushed before failDraw is checked, so a draw that is made to fail still
        // appears in draws.
        Draw draw{m_format, m_stride,    m_base,     m_textured,
                  type,     vertexCount, primitives, aApplication::GetInstance()->getGraphServer()->getBlendMode(),
                  {},       {}};
        if (m_stream != nullptr) {
            // Copies from the start of the bound buffer, as the draws these tests expect begin at
            // vertex 0.
            const auto* first = reinterpret_cast<const Vertex*>(m_stream->data());
            draw.vertices.assign(first, first + vertexCount);
        }
        if (m_indices != nullptr) {
            const auto* first = reinterpret_cast<const uint16_t*>(m_indices->data());
            // Three indices per triangle of a triangle list: 18 primitives read 54 indices.
            draw.indices.assign(first, first + 3 * primitives);
        }
        g_record.draws.push_back(draw);
        if (g_record.failDraw < 0) return g_record.failDraw;
        return IDirect3DDevice8::DrawIndexedPrimitive(type, minIndex, vertexCount, startIndex, primitives);
    }

private:
    DWORD m_format = 0;
    IDirect3DVertexBuffer8* m_stream = nullptr;
    UINT m_stride = 0;
    IDirect3DIndexBuffer8* m_indices = nullptr;
    // Starts at 99 rather than 0, so a draw whose index base was never set can't pass a check for
    // base 0.
    UINT m_base = 99;
    bool m_textured = false;
};

using RecordingAdapter = gfx_test::AdapterMaking<RecordingDevice>;

// A graph server of 128 x 96 on the recording device, a temp folder for
// definition files and a white 4 x 4 picture for the particles.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // g_record outlives each test, so it is reset here to keep an earlier test's counts and
        // failure flags from carrying over.
        g_record = Record{};
        // A fixed seed makes the random spread of particles the same on every run.
        std::srand(12345);
        // The last argument 0 keeps a driver the environment already names; otherwise x11 is used
        // when there is a display and offscreen when there isn't.
        setenv("SDL_VIDEODRIVER", std::getenv("DISPLAY") != nullptr ? "x11" : "offscreen", 0);
        // Only this construction gets the recording adapter; the hook is restored at once so that
        // later adapters are real.
        aGraphServer::s_createAdapter = [](UINT) -> IDirect3D8* { return new RecordingAdapter; };
        graph = std::make_unique<aGraphServer>(gfx_test::kScreenWidth, gfx_test::kScreenHeight, false, true, "psys",
                                               101, false, false);
        aGraphServer::s_createAdapter = &Direct3DCreate8;
        ASSERT_NE(graph->getDevice(), nullptr);
        ASSERT_TRUE(dot.create(4, 4));
        aImage::LockInfo info;
        ASSERT_TRUE(dot.lock(info));
        // Fills the 4 × 4 picture white, indexing each row by y × pitch, so drawn quads show the
        // particle colour.
        for (unsigned y = 0; y < 4; ++y)
            for (unsigned x = 0; x < 4; ++x) info.pixels[y * info.pitch + x] = 0xFFFFFFFF;
        dot.unlock();
    }
    void TearDown() override {
        // Releases the picture before the graph server, and the server before the platform shuts
        // down.
        dot = aImage();
        graph.reset();
        MacShutdownPlatform();
    }
    // Each call writes a new file (fx1.psys, fx2.psys, …) so systems in one test never read each
    // other's text, and returns its full path.
    std::string psys(const std::string& text) {
        const std::string name = "fx" + std::to_string(++files) + ".psys";
        dir.write(name, text);
        return dir / name;
    }
    // Follows the next links from the first active particle; the tests treat this order as newest
    // first.
    static std::vector<const aParticle*> particles(const aParticleSystem& system) {
        std::vector<const aParticle*> out;
        for (const aParticle* p = system.GetActiveParticles(); p != nullptr; p = p->next) out.push_back(p);
        return out;
    }

    vorn_test::LogCapture log;
    vorn_test::TempDir dir;
    gfx_test::QuietApp app;
    std::unique_ptr<aGraphServer> graph;
    aImage dot;
    int files = 0;
};

// The reader's own checks are in aParticleDefinitionTest; here the system
// must take every parameter it reads.
TEST_F(ParticleTest, TakesEveryParameterOfItsDefinition) {
    // A missing file (none.psys is never written) and one holding only a comment both leave the
    // defaults, but only the missing one is logged.
    for (const std::string& file : {dir / "none.psys", psys("; a comment only\n")}) {
        log.clear();
        aParticleSystem s(file, nullptr, "");
        particle_test::expectDefaults(s);
        EXPECT_EQ(s.GetParticlesAlive(), 0u);
        EXPECT_FALSE(s.IsEmitterAlive());
        EXPECT_EQ(log.contains("aParticleSystem. Empty or missing particle file: " + file), file == dir / "none.psys");
    }

    // Every key the reader knows is loaded both ways, and the system must end with the same values
    // as a definition read from the same file.
    const std::string file = psys(particle_test::kEveryKey);
    aParticleSystem system(file, nullptr, "");
    aParticleDefinition definition;
    ASSERT_TRUE(definition.load(file));
    particle_test::expectSameParameters(system, definition);
    EXPECT_EQ(system.textureName, "star");
}

TEST_F(ParticleTest, AStepRateBeyondTheClockRunsAtTheLimit) {
    // The fps line is logged, yet the system keeps time: the burst of 5 lives its 10 s and is gone
    // after 2 + 9 = 11 s.
    aParticleSystem fast(psys("fps 2000000000\nemitter_life 0\nemit_per_sec 5\nparticle_life 10 10\n"), nullptr, "");
    EXPECT_TRUE(log.contains("line: fps 2000000000"));
    fast.Fire();
    fast.Update(2.0f);
    EXPECT_EQ(fast.GetParticlesAlive(), 5u);
    fast.Update(9.0f);
    EXPECT_EQ(fast.GetParticlesAlive(), 0u);
    // A time step too large for the steps to count it down ends rather than spinning.
    fast.Update(1e9f);
    // Firing again after the huge step still gives a fresh burst of 5.
    fast.Fire();
    fast.Update(0.5f);
    EXPECT_EQ(fast.GetParticlesAlive(), 5u);
}

TEST_F(ParticleTest, WithoutFpsNothingMoves) {
    // With no fps line, FireAt emits the whole burst of 25 at once, yet Update leaves every
    // position as it was, however long the step.
    aParticleSystem burst(psys("emitter_life 0\nemit_per_sec 25\nvelocity 100 200\ngravity 50 50\n"), nullptr, "");
    burst.FireAt(D3DXVECTOR2(40, 30));
    ASSERT_EQ(burst.GetParticlesAlive(), 25u);
    EXPECT_FALSE(burst.IsEmitterAlive());
    std::vector<std::pair<float, float>> before;
    for (const aParticle* p : particles(burst)) before.emplace_back(p->position.x, p->position.y);
    burst.Update(5.0f);
    burst.Update(0.016f);
    size_t i = 0;
    for (const aParticle* p : particles(burst)) {
        EXPECT_EQ(p->position.x, before[i].first);
        EXPECT_EQ(p->position.y, before[i].second);
        ++i;
    }
    // The list must still hold all 25, in the same order as before.
    EXPECT_EQ(i, 25u);

    // A continuous emitter fires but emits nothing.
    aParticleSystem stream(psys("emit_per_sec 100\nfps 0\n"), nullptr, "");
    stream.Fire();
    EXPECT_TRUE(stream.IsEmitterAlive());
    stream.Update(5.0f);
    EXPECT_EQ(stream.GetParticlesAlive(), 0u);
}

TEST_F(ParticleTest, BurstsEmitTheirCountUpToTheCap) {
    // Each fire adds emit_per_sec particles until the cap is reached. Four fires of 30 under a cap
    // of 100 make 120, cut to 100. A cap of 5000 acts as 1000, so 2 × 600 and a single 4000 both
    // end at 1000. A cap of 0 allows none.
    const struct {
        unsigned maxParticles, perSecond, fires, alive;
    } cases[] = {
        {100, 30, 1, 30},    {100, 30, 3, 90},     {100, 30, 4, 100},     {10, 30, 1, 10},
        {5000, 600, 1, 600}, {5000, 600, 2, 1000}, {5000, 4000, 1, 1000}, {0, 30, 1, 0},
    };
    for (const auto& c : cases) {
        aParticleSystem s(psys("emitter_life 0\nmax_particles " + std::to_string(c.maxParticles) + "\nemit_per_sec " +
                               std::to_string(c.perSecond) + "\n"),
                          nullptr, "");
        for (unsigned f = 0; f < c.fires; ++f) s.Fire();
        EXPECT_EQ(s.GetParticlesAlive(), c.alive) << c.maxParticles << " " << c.perSecond << " x" << c.fires;
        // The count kept by the system and the length of its active list must agree.
        EXPECT_EQ(particles(s).size(), c.alive);
        EXPECT_FALSE(s.IsEmitterAlive());
    }
}

// A system owns the particles it may ever have alive when it is made, so
// that a steady frame never allocates one; only a cap raised afterwards
// grows the pool, once.
TEST_F(ParticleTest, ThePoolHoldsTheCapFromTheStart) {
    // A max_particles above 1000 gives a pool of 1000, the number of quads the shared buffers
    // hold.
    const struct {
        unsigned maxParticles, cap;
    } cases[] = {{0, 0}, {10, 10}, {100, 100}, {1000, 1000}, {5000, 1000}};
    for (const auto& c : cases) {
        // Emitting 400 a second with a life of 0.3 s keeps about 120 alive after the 3 s run, so
        // any cap of 100 or more must see at least 100.
        aParticleSystem s(psys("fps 20\nemitter_life -1\nemit_per_sec 400\nparticle_life 0.3 0.3\nmax_particles " +
                               std::to_string(c.maxParticles) + "\n"),
                          nullptr, "");
        EXPECT_EQ(s.GetParticlesPooled(), c.cap) << c.maxParticles;
        s.Fire();
        for (int frame = 0; frame < 60; ++frame) {
            s.Update(0.05f);
            EXPECT_LE(s.GetParticlesAlive(), c.cap);
        }
        EXPECT_GE(s.GetParticlesAlive(), std::min(c.cap, 100u)) << c.maxParticles;
        // The pool keeps its size through the run: particles that die are reused rather than new
        // ones made.
        EXPECT_EQ(s.GetParticlesPooled(), c.cap) << c.maxParticles;
        // Every live particle is a different one.
        const std::vector<const aParticle*> live = particles(s);
        EXPECT_EQ(std::set<const aParticle*>(live.begin(), live.end()).size(), s.GetParticlesAlive());

        // A copy sizes its pool from the same cap, though it takes no particles.
        aParticleSystem copy(s);
        EXPECT_EQ(copy.GetParticlesPooled(), c.cap) << c.maxParticles;
    }

    // The game raises the cap after loading: the pool grows to it when the
    // emitter next fires, and the particles alive keep theirs.
    aParticleSystem raised(psys("emitter_life 0\nemit_per_sec 8\nmax_particles 10\n"), nullptr, "");
    raised.Fire();
    ASSERT_EQ(raised.GetParticlesAlive(), 8u);
    // After raising the public cap, the next two fires give 8 + 8 + 8 = 24, and a third would make
    // 32, which is cut to 30.
    raised.maxParticles = 30;
    raised.Fire();
    raised.Fire();
    EXPECT_EQ(raised.GetParticlesAlive(), 24u);
    EXPECT_EQ(raised.GetParticlesPooled(), 30u);
    const std::vector<const aParticle*> live = particles(raised);
    EXPECT_EQ(std::set<const aParticle*>(live.begin(), live.end()).size(), 24u);
    raised.Fire();
    EXPECT_EQ(raised.GetParticlesAlive(), 30u);
    // A cap lowered keeps the pool.
    raised.maxParticles = 5;
    // Restart kills all 30; the next burst of 8 is then cut to the new cap of 5, while the pool
    // keeps its 30.
    raised.Restart();
    raised.Fire();
    EXPECT_EQ(raised.GetParticlesAlive(), 5u);
    EXPECT_EQ(raised.GetParticlesPooled(), 30u);
}

TEST_F(ParticleTest, AnEmitterWithALifeStopsByItself) {
    // The emitter lives 2 s and emits 10 a second, and each particle lives 5 s, so none die before
    // the emitter stops and the count only rises, to about 20.
    aParticleSystem s(psys("fps 30\nemitter_life 2\nemit_per_sec 10\nparticle_life 5 5\n"), nullptr, "");
    s.Fire();
    EXPECT_TRUE(s.IsEmitterAlive());
    s.Update(2.0f / 30.0f + 0.001f);  // two steps: no whole particle yet
    EXPECT_EQ(s.GetParticlesAlive(), 0u);
    float elapsed = 2.0f / 30.0f + 0.001f;
    unsigned previous = 0;
    // At each frame the count may not fall, and may not pass one more than 10 × elapsed; at 1 s,
    // for example, at most 11.
    while (elapsed < 1.9f) {
        s.Update(1.0f / 60.0f);
        elapsed += 1.0f / 60.0f;
        EXPECT_TRUE(s.IsEmitterAlive()) << elapsed;
        EXPECT_GE(s.GetParticlesAlive(), previous);
        EXPECT_LE(s.GetParticlesAlive(), static_cast<unsigned>(elapsed * 10.0f) + 1) << elapsed;
        previous = s.GetParticlesAlive();
    }
    // At about 2.07 s the emitter's life is over; 19 to 21 were born, depending on where the
    // fractions of steps fall.
    s.Update(0.2f);
    EXPECT_FALSE(s.IsEmitterAlive());
    const unsigned born = s.GetParticlesAlive();
    EXPECT_GE(born, 19u);
    EXPECT_LE(born, 21u);
    s.Update(1.0f);
    EXPECT_EQ(s.GetParticlesAlive(), born);  // stopped: no more are born
    s.Update(5.0f);
    EXPECT_EQ(s.GetParticlesAlive(), 0u);  // and all have died
    // Firing again starts a new round; Stop ends it at once.
    s.Fire();
    s.Update(0.5f);
    EXPECT_GT(s.GetParticlesAlive(), 0u);
    // Stop keeps the particles alive but emits no more; with lives of 5 s none die in the next 0.5
    // s.
    s.Stop();
    const unsigned stopped = s.GetParticlesAlive();
    s.Update(0.5f);
    EXPECT_EQ(s.GetParticlesAlive(), stopped);
}

// Particles head for the end colour and size, are accelerated as asked, and
// with a relative spread of 0 fly away from the emitter's movement.
TEST_F(ParticleTest, ParticlesChangeTowardTheirEndValues) {
    // The colour goes from FFFF0000 to 00FF0000, so red stays at 1 while alpha falls from 1 to 0.
    // Size goes from 1 to 3. Lives of 1 to 2 s are all over by 2.5 s.
    aParticleSystem s(psys("fps 50\nemitter_life 0\nemit_per_sec 40\nparticle_life 1 2\nsize 1 3 0\n"
                           "color FFFF0000 00FF0000 0 0\ngravity 100 100\nspread_relative 1\nspread 0 0\n"
                           "velocity 10 20\n"),
                      nullptr, "");
    s.FireAt(D3DXVECTOR2(60, 40));
    for (const aParticle* p : particles(s)) {
        EXPECT_EQ(p->size, 1.0f);
        EXPECT_EQ(static_cast<uint32_t>(p->color), 0xFFFF0000u);
        EXPECT_NEAR(p->direction.x, -1.0f, 1e-5f);  // the base angle is pi
        EXPECT_LT(p->velocity.x, 0.0f);
    }
    s.Update(0.5f);
    ASSERT_EQ(s.GetParticlesAlive(), 40u);
    for (const aParticle* p : particles(s)) {
        EXPECT_GT(p->size, 1.0f);
        EXPECT_LT(p->size, 3.0f);
        EXPECT_NEAR(p->color.r, 1.0f, 1e-4f);
        EXPECT_GT(p->color.a, 0.0f);
        EXPECT_LT(p->color.a, 1.0f);
        EXPECT_GT(p->velocity.y, 0.0f);  // gravity pulls downward
        EXPECT_LT(p->position.x, 60.0f);
        EXPECT_GT(p->position.y, 40.0f);
        // Size and alpha progress together along the life.
        const float done = (p->size - 1.0f) / 2.0f;
        EXPECT_NEAR(p->color.a, 1.0f - done, 1e-3f);
    }
    s.Update(2.0f);
    EXPECT_EQ(s.GetParticlesAlive(), 0u);
}

TEST_F(ParticleTest, TransposeCarriesParticlesAndBoundingBoxFollows) {
    // emitter_type 1 with emitter_size 10 5 places each particle within 10 across and 5 down of
    // the emitter; with no velocity and a 10 s life they stay put.
    aParticleSystem s(psys("fps 20\nemitter_life 0\nemit_per_sec 30\nemitter_type 1\nemitter_size 10 5\n"
                           "velocity 0 0\nparticle_life 10 10\n"),
                      nullptr, "");
    s.SetBBoxTracking(true);
    s.Update(0.1f);
    EXPECT_EQ(s.GetBBox().w, 0);  // nothing alive: an empty box
    s.FireAt(D3DXVECTOR2(-100, -50));
    // TransposeTo moves the emitter and every living particle with it, keeping each origin equal
    // to its position.
    s.TransposeTo(D3DXVECTOR2(-80, -60));
    for (const aParticle* p : particles(s)) {
        EXPECT_NEAR(p->position.x, -80.0f, 10.001f);
        EXPECT_NEAR(p->position.y, -60.0f, 5.001f);
        EXPECT_EQ(p->position.x, p->origin.x);
    }
    s.Update(0.06f);
    // The box corners are whole numbers, so the checks allow a pixel either way.
    const aRect box = s.GetBBox();
    float maxX = -1e9f, maxY = -1e9f;
    for (const aParticle* p : particles(s)) {
        // Truncation moves negative corners toward 0.
        EXPECT_GE(p->position.x, box.x - 1);
        EXPECT_GE(p->position.y, box.y - 1);
        EXPECT_LE(p->position.x, box.x + box.w + 1);
        EXPECT_LE(p->position.y, box.y + box.h + 1);
        maxX = std::max(maxX, p->position.x);
        maxY = std::max(maxY, p->position.y);
    }
    EXPECT_LE(box.x + box.w, -70);  // all negative: the box ends at the largest
    EXPECT_NEAR(box.x + box.w, maxX, 2.0f);
    EXPECT_NEAR(box.y + box.h, maxY, 2.0f);

    // Restart kills everything and empties the box; tracking off keeps it empty.
    s.Restart();
    EXPECT_EQ(s.GetParticlesAlive(), 0u);
    EXPECT_EQ(s.GetActiveParticles(), nullptr);
    EXPECT_EQ(s.GetBBox().w, 0);
    s.SetBBoxTracking(false);
    s.Fire();
    s.Update(0.1f);
    // With tracking off, the box stays at zero even while particles are alive.
    EXPECT_EQ(s.GetBBox().x, 0);
    EXPECT_EQ(s.GetBBox().w, 0);
}

TEST_F(ParticleTest, CopiesTakeParametersButNotParticles) {
    // The texture line sets textureName, which the copy leaves empty; the image set by SetImage is
    // what Render uses below.
    aParticleSystem original(psys("fps 25\nemitter_life 0\nemit_per_sec 12\nblend_mode 1\ntexture x\n"), nullptr, "");
    original.SetImage(&dot, nullptr);
    original.Fire();
    aParticleSystem copy(original);
    EXPECT_EQ(copy.stepsPerSec, 25u);
    EXPECT_EQ(copy.particlesPerSec, 12u);
    EXPECT_EQ(copy.blendMode, 1);
    EXPECT_TRUE(copy.textureName.empty());
    EXPECT_EQ(copy.GetParticlesAlive(), 0u);

    aParticleSystem other(psys("emitter_life 0\nemit_per_sec 7\n"), nullptr, "");
    other.Fire();
    ASSERT_EQ(other.GetParticlesAlive(), 7u);
    // Assignment drops the 7 living particles and takes the parameters; assigning a system to
    // itself must leave it usable.
    other = original;
    EXPECT_EQ(other.GetParticlesAlive(), 0u);
    EXPECT_EQ(other.particlesPerSec, 12u);
    other = other;
    other.Fire();  // reuses the dead particles
    EXPECT_EQ(other.GetParticlesAlive(), 12u);
    // The static count covers original, copy and other.
    EXPECT_EQ(aParticleSystem::systemCount, 3u);

    // The copy draws with the shared picture.
    g_record.draws.clear();
    graph->beginScene();
    other.Render();
    graph->endScene();
    ASSERT_EQ(g_record.draws.size(), 1u);
    EXPECT_TRUE(g_record.draws[0].textured);
}

TEST_F(ParticleTest, SharedBuffersLiveFromTheFirstSystemToTheLast) {
    // Each test starts with no systems, so in each round the first system makes the buffers and
    // the last one frees them.
    ASSERT_EQ(aParticleSystem::systemCount, 0u);
    ASSERT_EQ(aParticleSystem::pVB, nullptr);
    for (int round = 1; round <= 2; ++round) {
        {
            aParticleSystem first(psys(""), nullptr, "");
            ASSERT_NE(aParticleSystem::pVB, nullptr);
            ASSERT_NE(aParticleSystem::pIB, nullptr);
            aParticleSystem second(first);
            aParticleSystem third(psys(""), nullptr, "");
            EXPECT_EQ(aParticleSystem::systemCount, 3u);
            ASSERT_EQ(g_record.vertexBuffers.size(), static_cast<size_t>(round));
            ASSERT_EQ(g_record.indexBuffers.size(), static_cast<size_t>(round));
            // 112000 bytes is 4000 vertices of 28 bytes, four for each of 1000 quads; 12000 bytes
            // is 6000 two-byte indices, six for each quad.
            EXPECT_EQ(g_record.vertexBuffers.back(), 112000u);
            EXPECT_EQ(g_record.indexBuffers.back(), 12000u);

            const auto* vertices = reinterpret_cast<const Vertex*>(aParticleSystem::pVB->data());
            for (int i = 0; i < 4000; ++i) {
                ASSERT_EQ(vertices[i].z, 0.0f) << i;
                ASSERT_EQ(vertices[i].rhw, 1.0f) << i;
            }
            ASSERT_EQ(aParticleSystem::pIB->indexSize(), 2u);
            const auto* indices = reinterpret_cast<const uint16_t*>(aParticleSystem::pIB->data());
            for (int k = 0; k < 1000; ++k) {
                const int i = 4 * k;
                // Two triangles per quad share its middle corners; quad 2, for example, starts at
                // vertex 8 and reads 8 9 10 9 10 11.
                const int want[] = {i, i + 1, i + 2, i + 1, i + 2, i + 3};
                for (int j = 0; j < 6; ++j) ASSERT_EQ(indices[6 * k + j], want[j]) << k;
            }
        }
        EXPECT_EQ(aParticleSystem::systemCount, 0u);
        EXPECT_EQ(aParticleSystem::pVB, nullptr);
        EXPECT_EQ(aParticleSystem::pIB, nullptr);
    }
}

TEST_F(ParticleTest, RenderFillsOneQuadPerParticleInOneDraw) {
    // Nine particles of size 2, spun by 0.3 rad, in colour 80FF8040, drawn with blend mode 1.
    aParticleSystem s(psys("emitter_life 0\nemit_per_sec 9\nblend_mode 1\nsize 2 2 0\nspin 0.3 0.3 0\n"
                           "color 80FF8040 80FF8040 0 0\nemitter_size 5 20\n"),
                      nullptr, "");
    // Nothing to draw: no image, then no particles.
    s.FireAt(D3DXVECTOR2(64, 48));
    // There is no image yet, so nothing is drawn; after Restart there are no particles, so the
    // second Render draws nothing either.
    s.Render();
    s.Restart();
    s.SetImage(&dot, nullptr);
    s.Render();
    EXPECT_TRUE(g_record.draws.empty());

    // The part at 1, 2, of width 2 and height 1, on the 4 × 4 picture gives u from 0.25 to 0.75
    // and v from 0.5 to 0.75.
    const aRect part(1, 2, 2, 1);
    s.SetImage(&dot, &part);
    s.FireAt(D3DXVECTOR2(64, 48));
    graph->beginScene();
    // The server is set to blend mode 0 so the test can see Render switch to 1 for the draw and
    // then put 0 back.
    graph->setBlendMode(0);
    s.Render();
    EXPECT_EQ(graph->getBlendMode(), 0);  // put back
    graph->endScene();

    ASSERT_EQ(g_record.draws.size(), 1u);
    const Draw& d = g_record.draws[0];
    // The format and 28-byte stride match Vertex: seven four-byte fields (x, y, z, rhw, color, u
    // and v).
    EXPECT_EQ(d.vertexFormat, 0x144u);
    EXPECT_EQ(d.stride, 28u);
    EXPECT_EQ(d.base, 0u);
    EXPECT_TRUE(d.textured);
    EXPECT_EQ(d.type, D3DPT_TRIANGLELIST);
    // Nine particles give 9 × 4 = 36 vertices and 9 × 2 = 18 triangles.
    EXPECT_EQ(d.vertexCount, 36u);
    EXPECT_EQ(d.primitives, 18u);
    EXPECT_EQ(d.blendMode, 1);

    // Newest first, each quad centred on its particle, of twice the part's
    // size, turned by the spin, in the particle's colour.
    const auto live = particles(s);
    ASSERT_EQ(live.size(), 9u);
    const float u[] = {0.25f, 0.75f, 0.25f, 0.75f}, v[] = {0.5f, 0.5f, 0.75f, 0.75f};
    for (size_t q = 0; q < live.size(); ++q) {
        const Vertex* quad = &d.vertices[4 * q];
        EXPECT_NEAR((quad[0].x + quad[3].x) / 2, live[q]->position.x, 1e-3f);
        EXPECT_NEAR((quad[0].y + quad[3].y) / 2, live[q]->position.y, 1e-3f);
        // The sides are 2 × 2 = 4 across and 2 × 1 = 2 down: the part's size times the particle
        // size.
        EXPECT_NEAR(std::hypot(quad[1].x - quad[0].x, quad[1].y - quad[0].y), 4.0f, 1e-3f);
        EXPECT_NEAR(std::hypot(quad[2].x - quad[0].x, quad[2].y - quad[0].y), 2.0f, 1e-3f);
        // The first edge points along the spin angle of 0.3 rad.
        EXPECT_NEAR(std::atan2(quad[1].y - quad[0].y, quad[1].x - quad[0].x), 0.3f, 1e-4f);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(quad[k].color, 0x80FF8040u);
            EXPECT_FLOAT_EQ(quad[k].u, u[k]);
            EXPECT_FLOAT_EQ(quad[k].v, v[k]);
            EXPECT_EQ(quad[k].rhw, 1.0f);
        }
    }
    EXPECT_EQ(d.indices[0], 0);
    // The last index of quad 8 is 4 × 8 + 3 = 35, in place 53 of the 54.
    EXPECT_EQ(d.indices[53], 35);

    // A failed draw is logged.
    g_record.failDraw = -5;
    s.Render();
    EXPECT_TRUE(log.contains("aParticleSystem. Render error ("));
}

// A particle wholly under the cover an opaque picture drawn later will put
// over it is left out of the draw; one partly under it, or anywhere while
// there is no cover, is drawn, in its place in the order.
TEST_F(ParticleTest, AParticleWhollyUnderTheCoverIsNotDrawn) {
    // Still 8 x 8 quads, one burst of one particle at each place.
    aParticleSystem s(psys("emitter_life 0\nemit_per_sec 1\nsize 2 2 0\nvelocity 0 0\nemitter_size 0 0\n"
                           "particle_life 10 10\n"),
                      nullptr, "");
    s.SetImage(&dot, nullptr);
    // With the 4 × 4 picture at size 2, each quad is 8 × 8: inside spans 56–64 by 41–49, across
    // spans 36–44 by 41–49, and outside spans 96–104 by 76–84.
    const D3DXVECTOR2 inside(60, 45), across(40, 45), outside(100, 80);
    for (const D3DXVECTOR2& at : {inside, across, outside}) s.FireAt(at);
    ASSERT_EQ(s.GetParticlesAlive(), 3u);
    // Read as x, y, width and height, 42, 30, 46, 36 spans 42–88 by 30–66, which holds inside
    // whole but cuts across at 42. 30, 30, 60, 36 holds both of them. Only the whole screen holds
    // outside.
    const struct {
        const char* name;
        aRect cover;
        std::vector<D3DXVECTOR2> drawn;  // newest first
    } cases[] = {
        {"no cover", aRect(0, 0, 0, 0), {outside, across, inside}},
        {"over one", aRect(42, 30, 46, 36), {outside, across}},
        {"over two", aRect(30, 30, 60, 36), {outside}},
        {"over all", aRect(0, 0, 128, 96), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_record.draws.clear();
        graph->beginScene();
        graph->setCover(c.cover);
        s.Render();
        graph->endScene();
        if (c.drawn.empty()) {
            EXPECT_TRUE(g_record.draws.empty());
            continue;
        }
        ASSERT_EQ(g_record.draws.size(), 1u);
        const Draw& d = g_record.draws[0];
        // Two triangles for each particle still drawn.
        ASSERT_EQ(d.primitives, 2 * c.drawn.size());
        for (size_t q = 0; q < c.drawn.size(); ++q) {
            EXPECT_NEAR((d.vertices[4 * q].x + d.vertices[4 * q + 3].x) / 2, c.drawn[q].x, 1e-3f) << q;
            EXPECT_NEAR((d.vertices[4 * q].y + d.vertices[4 * q + 3].y) / 2, c.drawn[q].y, 1e-3f) << q;
        }
    }
}

TEST_F(ParticleTest, BufferFailuresAreLoggedAndNothingIsDrawn) {
    // Both creations fail with negative results and are logged, and no lock is tried on buffers
    // that were never made.
    g_record.failVertexBuffer = -2;
    g_record.failIndexBuffer = -3;
    {
        aParticleSystem s(psys("emitter_life 0\n"), nullptr, "");
        EXPECT_TRUE(log.contains("aParticleSystem. Vertex buffer creation failed ("));
        EXPECT_TRUE(log.contains("aParticleSystem. Index buffer creation failed ("));
        EXPECT_FALSE(log.contains("lock failed"));
        s.SetImage(&dot, nullptr);
        s.Fire();
        s.Render();
        // Without buffers, Render draws nothing, even with an image and particles.
        EXPECT_TRUE(g_record.draws.empty());
    }
    // A texture the image manager lacks leaves the system without image.
    g_record = Record{};
    aImageManager images;
    // Needs the ImageMagick convert command on the path.
    vorn_test::run(dir.path(), "convert -size 4x4 xc:'#FFFFFF' spark.png");
    dir.write("fx.list", "spark.png 8888 8888\n");
    // spark is loaded under the group menu only. The system asking in hall finds no picture and
    // draws nothing, so there is one draw in all.
    images.Load(dir / "fx.list", "menu");
    aParticleSystem found(psys("emitter_life 0\ntexture spark\n"), &images, "menu");
    aParticleSystem lost(psys("emitter_life 0\ntexture spark\n"), &images, "hall");
    found.Fire();
    lost.Fire();
    graph->beginScene();
    found.Render();
    lost.Render();
    graph->endScene();
    EXPECT_EQ(g_record.draws.size(), 1u);
}

// A system made before the application or its graph server has no buffers:
// it simulates and draws nothing. Systems made once a graph server exists
// make the buffers.
TEST(ParticleWithoutGraphServer, DrawsNothing) {
    vorn_test::LogCapture log;
    vorn_test::TempDir dir;
    dir.write("burst.psys", "emitter_life 0\nemit_per_sec 20\nfps 30\n");
    g_record = Record{};
    std::srand(1);
    {
        // With no application, the constructor logs the error and makes no buffers, yet Fire and
        // Update still run and the burst of 20 stays alive.
        aParticleSystem orphan(dir / "burst.psys", nullptr, "");
        EXPECT_TRUE(log.contains("aParticleSystem. Error, aGraphServer object not created!"));
        EXPECT_EQ(aParticleSystem::pVB, nullptr);
        orphan.Fire();
        orphan.Render();
        orphan.Update(0.5f);
        EXPECT_EQ(orphan.GetParticlesAlive(), 20u);
    }
    gfx_test::QuietApp app;
    // The application now exists but there is no graph server yet, so there are still no buffers.
    aParticleSystem early(dir / "burst.psys", nullptr, "");
    EXPECT_EQ(aParticleSystem::pVB, nullptr);
    early.Fire();
    early.Render();

    setenv("SDL_VIDEODRIVER", std::getenv("DISPLAY") != nullptr ? "x11" : "offscreen", 0);
    // As in SetUp, the recording adapter is set only while this server is built.
    aGraphServer::s_createAdapter = [](UINT) -> IDirect3D8* { return new RecordingAdapter; };
    {
        aGraphServer graph(gfx_test::kScreenWidth, gfx_test::kScreenHeight, false, true, "psys", 101, false, false);
        aGraphServer::s_createAdapter = &Direct3DCreate8;
        aImage dot;
        ASSERT_TRUE(dot.create(2, 2));
        early.SetImage(&dot, nullptr);
        graph.beginScene();
        early.Render();
        // early was made without buffers and doesn't make them when it renders.
        EXPECT_TRUE(g_record.draws.empty());
        {
            // Constructing a system while a graph server exists makes the shared buffers, which
            // early then uses too, so there are two draws.
            aParticleSystem later(early);
            EXPECT_NE(aParticleSystem::pVB, nullptr);
            later.Fire();
            later.Render();
            early.Render();  // now finds the buffers too
            EXPECT_EQ(g_record.draws.size(), 2u);
        }
        graph.endScene();
        // The system gives up the picture before dot is destroyed at the end of the scope.
        early.SetImage(nullptr, nullptr);
    }
    MacShutdownPlatform();
}

// A seeded burst drawn on the real device: ink at each particle, in its
// colour, and the background everywhere else.
TEST_F(ParticleTest, BurstPicture) {
    // Twelve particles of size 1, each a 4 × 4 quad, spread by the 40 × 25 emitter; the cap of 12
    // keeps exactly the burst.
    aParticleSystem s(psys("emitter_life 0\nemit_per_sec 12\nemitter_type 1\nemitter_size 40 25\n"
                           "color FF20E040 FF20E040 0 0\nsize 1 1 0\nmax_particles 12\n"),
                      nullptr, "");
    s.SetImage(&dot, nullptr);
    s.FireAt(D3DXVECTOR2(64, 48));
    // Every pixel away from a particle must show this background, with 0x40 blue.
    graph->setBgColor(0xFF000040);
    ASSERT_TRUE(graph->beginScene());
    s.Render();
    gfx_test::Screen screen(*graph);
    graph->endScene();

    // Pixel centres are at x + 0.5; a reach of 3 covers the 2 pixels on each side of a 4 × 4
    // quad's centre, plus a pixel of slack.
    auto nearAParticle = [&](int x, int y, float reach) {
        for (const aParticle* p : particles(s))
            if (std::fabs(p->position.x - (x + 0.5f)) < reach && std::fabs(p->position.y - (y + 0.5f)) < reach)
                return true;
        return false;
    };
    for (const aParticle* p : particles(s)) {
        const int x = static_cast<int>(p->position.x), y = static_cast<int>(p->position.y);
        // Each channel must be within 8 of 20 E0 40 at the pixel under each particle.
        EXPECT_TRUE(gfx_test::near(screen.at(x, y), 0x20, 0xE0, 0x40, 8)) << x << "," << y;
    }
    int stray = 0;
    for (int y = 0; y < gfx_test::kScreenHeight; ++y)
        for (int x = 0; x < gfx_test::kScreenWidth; ++x)
            if (!nearAParticle(x, y, 3.0f) && !gfx_test::near(screen.at(x, y), 0, 0, 0x40, 8)) ++stray;
    EXPECT_EQ(stray, 0);
}

}  // namespace
