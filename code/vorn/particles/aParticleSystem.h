#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "device/D3DXCOLOR.h"
#include "device/D3DXVECTOR2.h"
#include "vorn/gfx/aGDI.h"
#include "vorn/kernel/aRect.h"
#include "vorn/kernel/aRoot.h"
#include "vorn/particles/aParticle.h"
#include "vorn/particles/aParticleDefinition.h"

class aImage;
class aImageManager;
class IDirect3DVertexBuffer8;
class IDirect3DIndexBuffer8;

// A 2D particle effect read from a particle definition file (see
// aParticleDefinition): an emitter that gives birth to textured, coloured,
// rotating quads which fly, accelerate and change colour, size and spin
// over their life. The simulation runs in fixed steps at the file's rate,
// independent of the frame rate. All systems draw through one shared vertex
// buffer and one shared index buffer sized for 1000 quads, made with the
// first system and released with the last.
//
// Each system owns its particles in blocks: when it is made (and whenever it
// takes another system's parameters) it fills its pool up to its cap, the
// smaller of max_particles and kMaxQuads, so that emitting never allocates
// in a steady frame. A cap raised later grows the pool once, by one block,
// when the emitter fires or emits.
//
// A system made while there is no graph server simulates but has no
// buffers to draw with until one exists and a system is made again.
class aParticleSystem : public aRoot {
public:
    // One vertex of the shared buffer, laid out as the 2D drawer's.
    using Vertex = aGDI::PointVertex;
    static constexpr unsigned long kVertexFormat = aGDI::kVertexFormat;
    // The most particles a system keeps alive, and so the buffers' size in quads.
    static constexpr unsigned kMaxQuads = 1000;
    // Above this many steps per second a step would be too short for the
    // float clock to advance: the simulation runs at this rate instead.
    static constexpr unsigned kMaxStepsPerSec = aParticleDefinition::kMaxStepsPerSec;

    aParticleSystem(const std::string& file, aImageManager* images, const std::string& group);
    aParticleSystem(const aParticleSystem& other);
    // Copies the parameters, the tracking flag and the image with its
    // rectangle; this system's live particles die. The emitter's state, the
    // clocks and the texture name stay.
    aParticleSystem& operator=(const aParticleSystem& other);
    ~aParticleSystem();

    // Keeps a copy of `image` (sharing its texture) showing `rect`, or the
    // whole image without a rectangle; null leaves the system without image.
    void SetImage(aImage* image, const aRect* rect);

    void Update(float dt);
    void Render();

    // A burst of emit_per_sec particles when the emitter life is 0;
    // otherwise starts continuous emission unless it runs already.
    void Fire();
    void FireAt(const D3DXVECTOR2& position);
    void Stop();
    // Kills every particle, stops the emitter and sets the clock back to 0.
    void Restart();
    // Moves the emitter and every live particle by the same offset.
    void TransposeTo(const D3DXVECTOR2& position);

    unsigned GetParticlesAlive() const { return liveCount; }
    // The particles the system owns, live and dead ones kept for reuse.
    unsigned GetParticlesPooled() const { return pooledCount; }
    bool IsEmitterAlive() const { return emitterActive; }
    aRect GetBBox() const { return bbox; }
    // The simulated seconds since the last Restart; a live particle dies
    // once the clock reaches its birthTime + life.
    float GetTime() const { return clock; }
    void SetBBoxTracking(bool on) { bboxTracking = on; }
    // The newest live particle; the others follow through `next`.
    aParticle* GetActiveParticles() const { return liveList; }

    // Parameters of the definition file. The game may change them after loading.
    uint32_t maxParticles;
    uint32_t particlesPerSec;
    uint32_t stepsPerSec;
    std::string textureName;
    int blendMode;
    int emitterType;
    float emitterSize[2];
    float emitterAngle;
    float emitterLife;
    bool spinByDirection;
    D3DXCOLOR startColor;
    D3DXCOLOR endColor;
    float colorVariation;
    float alphaVariation;
    float spin[3];  // start, end, variation
    float size[3];  // start, end, variation
    float particleLife[2];
    float gravity[2];
    float wind[2];
    float radialAcceleration[2];
    float tangentialAcceleration[2];
    float velocity[2];
    float spread[2];
    bool spreadRelative;

    // Shared by all systems.
    static unsigned systemCount;
    static IDirect3DVertexBuffer8* pVB;
    static IDirect3DIndexBuffer8* pIB;

private:
    void initNullParams();
    void createResources();
    // Takes the file's parameters and then its texture from `images`.
    void load(const std::string& file, aImageManager* images, const std::string& group);
    // Every parameter, the texture name included.
    void takeParameters(const aParticleDefinition& definition);
    // The parameters that a definition and a system share by name, the
    // texture name left out: from a definition or from another system.
    template <class Parameters>
    void copyParameters(const Parameters& p) {
        maxParticles = p.maxParticles;
        particlesPerSec = p.particlesPerSec;
        stepsPerSec = p.stepsPerSec;
        blendMode = p.blendMode;
        emitterType = p.emitterType;
        emitterSize[0] = p.emitterSize[0];
        emitterSize[1] = p.emitterSize[1];
        emitterAngle = p.emitterAngle;
        emitterLife = p.emitterLife;
        spinByDirection = p.spinByDirection;
        startColor = p.startColor;
        endColor = p.endColor;
        colorVariation = p.colorVariation;
        alphaVariation = p.alphaVariation;
        for (int i = 0; i < 3; ++i) {
            spin[i] = p.spin[i];
            size[i] = p.size[i];
        }
        for (int i = 0; i < 2; ++i) {
            particleLife[i] = p.particleLife[i];
            gravity[i] = p.gravity[i];
            wind[i] = p.wind[i];
            radialAcceleration[i] = p.radialAcceleration[i];
            tangentialAcceleration[i] = p.tangentialAcceleration[i];
            velocity[i] = p.velocity[i];
            spread[i] = p.spread[i];
        }
        spreadRelative = p.spreadRelative;
    }
    void copyActiveToFree();
    // The most particles alive at once: max_particles, at most kMaxQuads.
    uint32_t particleCap() const { return maxParticles < kMaxQuads ? maxParticles : kMaxQuads; }
    // Adds one block of dead particles to the free list, enough for the cap.
    void fillPool();
    void emit(unsigned n);
    void updateFrame(float step);

    aParticle* liveList = nullptr;
    aParticle* freeList = nullptr;
    float clock = 0;
    float emissionClock = 0;
    float emitterStart = 0;
    float stepRemainder = 0;
    uint32_t liveCount = 0;
    uint32_t pooledCount = 0;
    std::vector<std::unique_ptr<aParticle[]>> pool;
    bool emitterActive = false;
    D3DXVECTOR2 previousPosition;
    D3DXVECTOR2 emitterPosition;
    bool bboxTracking = false;
    aRect bbox{0, 0, 0, 0};
    D3DXVECTOR2 texCoords[4];  // top left, top right, bottom left, bottom right
    aImage* image = nullptr;
    aRect textureRect{0, 0, 0, 0};
};

static_assert(sizeof(aParticleSystem::Vertex) == 28, "the device reads 28-byte vertices");
