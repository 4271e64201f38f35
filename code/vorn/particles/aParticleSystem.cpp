/*
 * Runs and draws a 2D particle system set up from an aParticleDefinition. Particles come from a
 * pool of blocks that only grows, and each sits on the live list or the free list through
 * aParticle::next. Update turns elapsed time into fixed steps of updateFrame, which ages, moves
 * and retires particles, tracks their box and calls emit for new ones; Fire, FireAt, Stop, Restart
 * and TransposeTo drive the emitter. Render writes one textured quad per live particle into a
 * vertex buffer shared with all other systems and draws it through a shared index buffer. Both
 * buffers are released once systemCount falls to zero.
 */
#include "vorn/particles/aParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "device/DeviceUtils.h"
#include "device/IDirect3DDevice8.h"
#include "device/IDirect3DIndexBuffer8.h"
#include "device/IDirect3DVertexBuffer8.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gfx/aImage.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/kernel/aLog.h"
#include "vorn/kernel/a_random.h"

// Systems constructed and not yet destroyed. The destructor releases the shared buffers when the
// count reaches 0.
unsigned aParticleSystem::systemCount = 0;
IDirect3DVertexBuffer8* aParticleSystem::pVB = nullptr;
IDirect3DIndexBuffer8* aParticleSystem::pIB = nullptr;

namespace {

constexpr float kPi = 3.1415927f;
constexpr unsigned kVertexBytes = sizeof(aParticleSystem::Vertex);
constexpr unsigned kQuadBytes = 4 * kVertexBytes;
constexpr unsigned kIndicesPerQuad = 6;

aGraphServer* graphServer() { return aGraphServer::GetInstance(); }

// The base texture of an image and its record, or null.
const aImage::ImageTexture* baseTexture(const aImage* image) {
    // A missing image or image record gives null, and Render then draws nothing.
    if (image == nullptr || image->GetImageValue() == nullptr) return nullptr;
    return image->GetImageValue()->textures[aImage::TEX_BASE];
}

// A float truncated to an integer; values beyond the 32-bit range are held
// at its ends and NaN gives 0.
int32_t truncated(float value) {
    // NaN is the only value that is unequal to itself.
    if (!(value == value)) return 0;
    // -2^31 is exact in float, and 2^31 is the first float above the int32 range, so the cast
    // below always gets a value in range.
    if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

// A non-negative float as an unsigned 32-bit count, saturating.
uint32_t countOf(float value) {
    // Negative values and NaN both fail this test and give 0.
    if (!(value > 0.0f)) return 0;
    if (value >= 4294967296.0f) return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(value);
}

}  // namespace

aParticleSystem::aParticleSystem(const std::string& file, aImageManager* images, const std::string& group) {
    // Defaults are set first, so a file that fails to load still leaves a full set of parameters.
    initNullParams();
    createResources();
    // Loading comes before fillPool so that the pool is sized from the file's values.
    load(file, images, group);
    fillPool();
}

aParticleSystem::aParticleSystem(const aParticleSystem& other) : aRoot(other) {
    // The copy counts itself in systemCount and gets defaults; the assignment below then copies
    // the other system.
    initNullParams();
    createResources();
    *this = other;
}

aParticleSystem& aParticleSystem::operator=(const aParticleSystem& other) {
    if (this == &other) return *this;
    copyParameters(other);
    bboxTracking = other.bboxTracking;
    // SetImage makes this system's own copy of the other's image and uses the other's texture
    // rectangle.
    SetImage(other.image, &other.textureRect);
    // Particles are not copied. This system's live particles go back to its free list and it
    // starts with none.
    copyActiveToFree();
    fillPool();
    return *this;
}

aParticleSystem::~aParticleSystem() {
    // The copy that SetImage made.
    delete image;
    // The guard keeps the count from wrapping below 0.
    if (systemCount > 0) --systemCount;
    if (systemCount == 0) {
        if (pIB != nullptr) pIB->Release();
        pIB = nullptr;
        if (pVB != nullptr) pVB->Release();
        pVB = nullptr;
    }
}

void aParticleSystem::initNullParams() { takeParameters(aParticleDefinition()); }

void aParticleSystem::createResources() {
    ++systemCount;
    // Normally made with the first system; a system made before the graph
    // server existed leaves them to the next one that finds a device.
    if (pVB != nullptr && pIB != nullptr) return;
    aGraphServer* graph = graphServer();
    IDirect3DDevice8* device = graph != nullptr ? graph->getDevice() : nullptr;
    if (device == nullptr) {
        a_log("aParticleSystem. Error, aGraphServer object not created!");
        return;
    }

    if (pVB == nullptr) {
        // One buffer for kMaxQuads quads of four vertices, shared by every system.
        const HRESULT created = device->CreateVertexBuffer(kMaxQuads * kQuadBytes, D3DUSAGE_WRITEONLY, kVertexFormat,
                                                           D3DPOOL_MANAGED, &pVB);
        if (created < 0 || pVB == nullptr) {
            // -1 stands for a call that reported success but gave no buffer.
            a_log("aParticleSystem. Vertex buffer creation failed (%s)", DXGetErrorString8(created < 0 ? created : -1));
            pVB = nullptr;
        } else {
            BYTE* data = nullptr;
            const HRESULT locked = pVB->Lock(0, kMaxQuads * kQuadBytes, &data, 0);
            if (locked < 0 || data == nullptr) {
                a_log("aParticleSystem. Vertex buffer lock failed (%s)", DXGetErrorString8(locked < 0 ? locked : -1));
            } else {
                auto* vertices = reinterpret_cast<Vertex*>(data);
                // Render writes only x, y, colour and texture coordinates, so z and rhw are set
                // once here for every vertex.
                for (unsigned i = 0; i < 4 * kMaxQuads; ++i) {
                    vertices[i].z = 0.0f;
                    vertices[i].rhw = 1.0f;
                }
                const HRESULT unlocked = pVB->Unlock();
                if (unlocked < 0)
                    a_log("aParticleSystem. Vertex buffer unlock failed (%s)", DXGetErrorString8(unlocked));
            }
        }
    }

    if (pIB == nullptr) {
        const HRESULT created = device->CreateIndexBuffer(kMaxQuads * kIndicesPerQuad * sizeof(uint16_t),
                                                          D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &pIB);
        if (created < 0 || pIB == nullptr) {
            a_log("aParticleSystem. Index buffer creation failed (%s)", DXGetErrorString8(created < 0 ? created : -1));
            pIB = nullptr;
        } else {
            BYTE* data = nullptr;
            const HRESULT locked = pIB->Lock(0, kMaxQuads * kIndicesPerQuad * sizeof(uint16_t), &data, 0);
            if (locked < 0 || data == nullptr) {
                a_log("aParticleSystem. Index buffer lock failed (%s)", DXGetErrorString8(locked < 0 ? locked : -1));
            } else {
                auto* indices = reinterpret_cast<uint16_t*>(data);
                // Quad k uses vertices 4k to 4k+3 as the triangles (4k, 4k+1, 4k+2) and (4k+1,
                // 4k+2, 4k+3), matching the corner order Render writes. For example, k = 2 gives 8
                // 9 10 9 10 11.
                for (unsigned k = 0; k < kMaxQuads; ++k) {
                    const auto i = static_cast<uint16_t>(4 * k);
                    uint16_t* quad = indices + kIndicesPerQuad * k;
                    quad[0] = i;
                    quad[1] = static_cast<uint16_t>(i + 1);
                    quad[2] = static_cast<uint16_t>(i + 2);
                    quad[3] = static_cast<uint16_t>(i + 1);
                    quad[4] = static_cast<uint16_t>(i + 2);
                    quad[5] = static_cast<uint16_t>(i + 3);
                }
                const HRESULT unlocked = pIB->Unlock();
                if (unlocked < 0)
                    a_log("aParticleSystem. Index buffer unlock failed (%s)", DXGetErrorString8(unlocked));
            }
        }
    }
}

void aParticleSystem::load(const std::string& file, aImageManager* images, const std::string& group) {
    // A fresh definition starts from defaults, and a missing or empty file returns before
    // takeParameters, leaving this system's parameters untouched.
    aParticleDefinition definition;
    if (!definition.load(file)) return;
    takeParameters(definition);
    // Every texture line gives a name, so a name means the file asked for one.
    if (!textureName.empty() && images != nullptr) SetImage(images->GetImage(textureName, group), nullptr);
}

void aParticleSystem::takeParameters(const aParticleDefinition& d) {
    copyParameters(d);
    textureName = d.textureName;
}

void aParticleSystem::SetImage(aImage* newImage, const aRect* rect) {
    // Copied before the old copy goes: `newImage` may be that very copy.
    aImage* copy = newImage != nullptr ? new aImage(*newImage) : nullptr;
    delete image;
    image = copy;
    if (image == nullptr) return;

    // With no rectangle, the whole image is used.
    textureRect = rect != nullptr ? *rect : aRect(0, 0, image->getWidth(), image->getHeight());
    const aImage::ImageTexture* texture = baseTexture(image);
    const float width = texture != nullptr ? texture->textureWidth : 0.0f;
    const float height = texture != nullptr ? texture->textureHeight : 0.0f;
    // A picture that failed to load has no texture and draws nothing anyway.
    const float u0 = width > 0 ? textureRect.x / width : 0.0f;
    // Example: a rectangle at x 32, 32 wide, on a texture 128 wide gives u0 0.25 and u1 0.5.
    const float u1 = width > 0 ? (textureRect.x + textureRect.w) / width : 0.0f;
    const float v0 = height > 0 ? textureRect.y / height : 0.0f;
    const float v1 = height > 0 ? (textureRect.y + textureRect.h) / height : 0.0f;
    // Top-left, top-right, bottom-left, bottom-right: the same corner order as Render and the
    // index buffer.
    texCoords[0] = D3DXVECTOR2(u0, v0);
    texCoords[1] = D3DXVECTOR2(u1, v0);
    texCoords[2] = D3DXVECTOR2(u0, v1);
    texCoords[3] = D3DXVECTOR2(u1, v1);
}

void aParticleSystem::Update(float dt) {
    // A rate of 0 never advances the system. The remainder is dropped so that no backlog builds
    // up.
    if (stepsPerSec == 0) {
        stepRemainder = 0;
        return;
    }
    // A NaN would make the remainder NaN and stop all later steps.
    if (std::isnan(dt)) return;
    // A definition may carry a rate above the cap, so it is held here.
    const unsigned rate = stepsPerSec < kMaxStepsPerSec ? stepsPerSec : kMaxStepsPerSec;
    const float step = 1.0f / static_cast<float>(rate);
    // Example: at rate 100 with dt 0.025 the step is 0.01, two steps run, and about 0.005 carries
    // to the next call. A negative dt only lowers the remainder.
    stepRemainder += dt;
    while (stepRemainder >= step) {
        // The clock moves before updateFrame, so ages and births in this step use the new time.
        clock += step;
        updateFrame(step);
        const float left = stepRemainder - step;
        // A remainder so large that a step no longer counts it down.
        if (left == stepRemainder) {
            stepRemainder = 0;
            break;
        }
        stepRemainder = left;
    }
}

void aParticleSystem::updateFrame(float step) {
    float minX = std::numeric_limits<float>::max(), minY = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest(), maxY = std::numeric_limits<float>::lowest();

    // A pointer to the link under examination lets a dead particle be unlinked without a previous
    // pointer. The link moves on only past a particle that is kept.
    aParticle** link = &liveList;
    while (*link != nullptr) {
        aParticle* p = *link;
        // A particle dies once its age reaches its life, so a life of 0 or less dies at its first
        // step.
        if (clock - p->birthTime >= p->life) {
            *link = p->next;
            p->next = freeList;
            freeList = p;
            --liveCount;
            continue;
        }
        // Radial acceleration acts along the direction from the particle's origin, and tangential
        // acceleration along its perpendicular (-y, x).
        p->velocity += p->direction * (step * p->radialAcceleration);
        p->velocity += D3DXVECTOR2(-p->direction.y, p->direction.x) * (step * p->tangentialAcceleration);
        p->velocity += p->acceleration * step;
        p->color += p->colorChange * step;
        p->size += p->sizeChange * step;
        p->position += p->velocity * step;
        const D3DXVECTOR2 d = p->position - p->origin;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // At the origin itself the previous direction is kept, so there is no division by zero.
        if (length != 0.0f) p->direction = d / length;
        if (p->spinByDirection)
            p->rotation = std::atan2(p->velocity.y, p->velocity.x);
        else
            p->rotation += p->spinChange * step;
        if (bboxTracking) {
            if (p->position.x < minX) minX = p->position.x;
            if (p->position.y < minY) minY = p->position.y;
            if (p->position.x > maxX) maxX = p->position.x;
            if (p->position.y > maxY) maxY = p->position.y;
        }
        link = &p->next;
    }

    // The box is built from particle positions only and stored as int16 corner and uint16 size.
    // With tracking off or no live particle, it is empty.
    if (bboxTracking && liveCount > 0)
        bbox = aRect(static_cast<int16_t>(truncated(minX)), static_cast<int16_t>(truncated(minY)),
                     static_cast<uint16_t>(truncated(maxX - minX)), static_cast<uint16_t>(truncated(maxY - minY)));
    else
        bbox = aRect(0, 0, 0, 0);

    // An emitterLife of 0 is a burst: Fire emits at once, and nothing is emitted here.
    if (emitterActive && emitterLife != 0.0f) {
        if (particlesPerSec != 0) {
            const auto perSecond = static_cast<float>(particlesPerSec);
            // Example: at 30 per second and steps of 0.01 s, four steps after emissionClock give
            // 1.2, so one particle. emissionClock then moves on by 1/30 s, carrying about 0.0067 s
            // to later steps.
            const uint32_t n = countOf(perSecond * (clock - emissionClock));
            emissionClock += static_cast<float>(n) / perSecond;
            emit(n);
        } else {
            // At a rate of 0, emissionClock follows the clock, so no time piles up for when a rate
            // is set.
            emissionClock = clock;
        }
        // A positive life stops emission that many seconds after Fire. A negative life, such as
        // the default -1, emits until Stop.
        if (emitterLife > 0.0f && clock - emitterStart >= emitterLife) Stop();
    }
    // The next frame's spreadRelative angle uses the movement since this point.
    previousPosition = emitterPosition;
}

void aParticleSystem::fillPool() {
    const uint32_t cap = particleCap();
    // The pool only grows: a cap at or below pooledCount adds nothing.
    if (pooledCount >= cap) return;
    const uint32_t added = cap - pooledCount;
    pool.push_back(std::make_unique<aParticle[]>(added));
    aParticle* block = pool.back().get();
    // Linking from the end puts the block on the free list in index order, with block[0] first.
    for (uint32_t i = added; i > 0; --i) {
        block[i - 1].next = freeList;
        freeList = &block[i - 1];
    }
    pooledCount = cap;
}

void aParticleSystem::emit(unsigned n) {
    const uint32_t limit = particleCap();
    // Only a cap raised after the system was made finds the pool short.
    if (n > 0) fillPool();
    // The angle of the emitter's movement since the last frame, turned by pi, so particles leave
    // behind it. With no movement, atan2(0, 0) is 0 and the base is pi.
    const float baseAngle =
        spreadRelative
            ? std::atan2(emitterPosition.y - previousPosition.y, emitterPosition.x - previousPosition.x) + kPi
            : 0.0f;
    float c = 0.0f, s = 0.0f;
    if (emitterType != 0) {
        c = std::cos(emitterAngle);
        s = std::sin(emitterAngle);
    }

    // The loop stops at the cap. Since pooledCount is at least the cap and pooledCount minus
    // liveCount particles are free, freeList is never null here.
    for (; n > 0 && liveCount < limit; --n) {
        aParticle* p = freeList;
        freeList = p->next;
        p->next = liveList;
        liveList = p;
        p->birthTime = clock;

        p->life = a_randf(particleLife[0], particleLife[1]);
        p->radialAcceleration = a_randf(radialAcceleration[0], radialAcceleration[1]);
        p->tangentialAcceleration = a_randf(tangentialAcceleration[0], tangentialAcceleration[1]);
        const float ax = a_randf(wind[0], wind[1]);
        const float ay = a_randf(gravity[0], gravity[1]);
        p->acceleration = D3DXVECTOR2(ax, ay);

        // Example: with size {1, 0, 0.5} and a draw of 0.2, the size is 0.8. A life of 2 then
        // gives a sizeChange of -0.4 per second, which reaches 0 at death.
        p->size = size[0] + (size[1] - size[0]) * a_randf(0.0f, size[2]);
        p->sizeChange = (size[1] - p->size) / p->life;

        // t, drawn below colorVariation, says how far toward the end colour a particle starts,
        // with alpha drawn on its own. colorChange then brings every channel to endColor at the
        // end of life.
        const float t = a_randf(0.0f, colorVariation);
        p->color.r = startColor.r + (endColor.r - startColor.r) * t;
        p->color.g = startColor.g + (endColor.g - startColor.g) * t;
        p->color.b = startColor.b + (endColor.b - startColor.b) * t;
        p->color.a = startColor.a + (endColor.a - startColor.a) * a_randf(0.0f, alphaVariation);
        p->colorChange = (endColor - p->color) / p->life;

        const float angle = a_randf(spread[0], spread[1]) + baseAngle;
        p->direction = D3DXVECTOR2(std::cos(angle), std::sin(angle));
        p->velocity = p->direction * a_randf(velocity[0], velocity[1]);

        p->spinByDirection = spinByDirection;
        // When spinning by direction, the rotation starts from the birth direction and updateFrame
        // then follows the velocity at each step.
        if (spinByDirection)
            p->rotation = std::atan2(p->direction.y, p->direction.x);
        else
            p->rotation = spin[0] + (spin[1] - spin[0]) * a_randf(0.0f, spin[2]);
        p->spinChange = (spin[1] - p->rotation) / p->life;

        const float sx = emitterSize[0], sy = emitterSize[1];
        const D3DXVECTOR2& e = emitterPosition;
        // Type 1 emits from a rectangle of half sizes sx and sy, turned by emitterAngle. The
        // origin is the birth point, so the direction follows the particle's own path from there.
        if (emitterType == 1) {
            const float u = a_randf(-sx, sx);
            const float v = a_randf(-sy, sy);
            p->position = D3DXVECTOR2(e.x - c * u + s * v, e.y - s * u - c * v);
            p->origin = p->position;
        } else if (emitterType == 2) {
            const float u = a_randf(-sx, sy);
            p->position = D3DXVECTOR2(e.x + c * u, e.y + s * u);
            p->origin = p->position;
        } else {
            const float d = a_randf(sx, sy);
            p->position = e + p->direction * d;
            p->origin = e;
        }
        ++liveCount;
    }
}

void aParticleSystem::Render() {
    if (image == nullptr || liveList == nullptr || liveCount == 0) return;
    const aImage::ImageTexture* texture = baseTexture(image);
    if (texture == nullptr || texture->texture == nullptr) return;
    if (pVB == nullptr || pIB == nullptr) return;
    aGraphServer* graph = graphServer();
    IDirect3DDevice8* device = graph != nullptr ? graph->getDevice() : nullptr;
    if (device == nullptr) return;

    // At most kMaxQuads particles are drawn; the ones past that point in the live list are left
    // out.
    const unsigned count = liveCount < kMaxQuads ? liveCount : kMaxQuads;
    BYTE* data = nullptr;
    const HRESULT locked = pVB->Lock(0, count * kQuadBytes, &data, 0);
    if (locked < 0 || data == nullptr) {
        a_log("aParticleSystem. Vertex buffer lock failed on render (%s)", DXGetErrorString8(locked < 0 ? locked : -1));
        return;
    }
    auto* vertex = reinterpret_cast<Vertex*>(data);
    // Half the texture rectangle's extents; each particle scales them by its size.
    const float hw = textureRect.w / 2.0f;
    const float hh = textureRect.h / 2.0f;
    // A quad wholly under the cover an opaque picture drawn later will put
    // over it cannot be seen and is left out; the others keep their order.
    const aRect& cover = graph->getCover();
    const bool covered = cover.w != 0 && cover.h != 0;
    aRect parts[4];
    unsigned written = 0, taken = 0;
    // `taken` counts the particles looked at and `written` the quads stored. A covered quad
    // advances `taken` but not `vertex`, so the next quad fills its place.
    for (const aParticle* p = liveList; p != nullptr && taken < count; p = p->next, ++taken) {
        const float ca = p->size * std::cos(p->rotation);
        const float sa = p->size * std::sin(p->rotation);
        const float x = p->position.x, y = p->position.y;
        const uint32_t colour = p->color;
        // The rotated corners in the order top-left, top-right, bottom-left, bottom-right,
        // matching texCoords and the index buffer.
        const float corners[4][2] = {
            {x - hw * ca + hh * sa, y - hw * sa - hh * ca},
            {x + hw * ca + hh * sa, y + hw * sa - hh * ca},
            {x - hw * ca - hh * sa, y - hw * sa + hh * ca},
            {x + hw * ca - hh * sa, y + hw * sa + hh * ca},
        };
        if (covered) {
            // The quad's box.
            const float left = std::min({corners[0][0], corners[1][0], corners[2][0], corners[3][0]});
            const float right = std::max({corners[0][0], corners[1][0], corners[2][0], corners[3][0]});
            const float top = std::min({corners[0][1], corners[1][1], corners[2][1], corners[3][1]});
            const float bottom = std::max({corners[0][1], corners[1][1], corners[2][1], corners[3][1]});
            if (graph->uncoveredParts(left, top, right, bottom, parts) == 0) continue;
        }
        ++written;
        for (int k = 0; k < 4; ++k, ++vertex) {
            vertex->x = corners[k][0];
            vertex->y = corners[k][1];
            vertex->color = colour;
            vertex->u = texCoords[k].x;
            vertex->v = texCoords[k].y;
        }
    }
    // Unlocked even when nothing was written.
    pVB->Unlock();
    if (written == 0) return;

    // The graph server's blend mode is restored after drawing, so later drawing keeps its own
    // mode.
    const int previousBlend = graph->getBlendMode();
    graph->setBlendMode(blendMode);
    device->SetVertexShader(kVertexFormat);
    device->SetStreamSource(0, pVB, kVertexBytes);
    device->SetIndices(pIB, 0);
    device->SetTexture(0, texture->texture);
    // Draws written * 4 vertices and written * 2 triangles from the start of both buffers.
    const HRESULT drawn = device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, written * 4, 0, written * 2);
    if (drawn < 0) a_log("aParticleSystem. Render error (%s)", DXGetErrorString8(drawn));
    graph->setBlendMode(previousBlend);
}

void aParticleSystem::Fire() {
    fillPool();
    // A burst of particlesPerSec particles at once, held to the cap; the emitter is not started.
    if (emitterLife == 0.0f) {
        emit(particlesPerSec);
        return;
    }
    // Firing an active emitter does nothing and keeps its emission clock and start time.
    if (emitterActive) return;
    emissionClock = clock;
    emitterStart = clock;
    emitterActive = true;
}

void aParticleSystem::FireAt(const D3DXVECTOR2& position) {
    emitterPosition = position;
    // Setting the previous position to the same point means the first spreadRelative angle sees no
    // movement.
    previousPosition = position;
    Fire();
}

void aParticleSystem::Stop() { emitterActive = false; }

void aParticleSystem::Restart() {
    // Live particles return to the free list and the clock goes back to 0. The next Fire sets
    // emissionClock and emitterStart again.
    copyActiveToFree();
    emitterActive = false;
    bbox = aRect(0, 0, 0, 0);
    clock = 0;
    stepRemainder = 0;
}

void aParticleSystem::TransposeTo(const D3DXVECTOR2& position) {
    const D3DXVECTOR2 offset = position - emitterPosition;
    // Origins move with the positions, so each particle's direction is unchanged.
    for (aParticle* p = liveList; p != nullptr; p = p->next) {
        p->position += offset;
        p->origin += offset;
    }
    // The old position becomes the previous one, so a spreadRelative emission sees this move.
    previousPosition = emitterPosition;
    emitterPosition = position;
}

void aParticleSystem::copyActiveToFree() {
    while (liveList != nullptr) {
        aParticle* p = liveList;
        liveList = p->next;
        p->next = freeList;
        freeList = p;
        --liveCount;
    }
    liveCount = 0;
}
