/*
 * Scene objects that run a copy of the room's particle definition named like the object. Init
 * copies the definition into a live system and notes its emitter size, particle size and life, the
 * values for zoom 1. SetZoom rescales the live system and its active particles from those values
 * and the previous zoom. Reset runs the effect ahead so it is already going. Clicks and sizes use
 * the system's bounding box.
 */
#include "game/scene/CSpyObjParticles.h"

#include "game/resources/CResManager.h"
#include "vorn/particles/aParticleSystem.h"

namespace {

// Seconds of the effect run at a reset.
constexpr float kWarmUp = 5.0f;

}  // namespace

CSpyObjParticles::~CSpyObjParticles() = default;

CSpyObject& CSpyObjParticles::operator=(const CSpyObject& other) {
    CSpyObject::operator=(other);
    const auto* particles = dynamic_cast<const CSpyObjParticles*>(&other);
    if (particles == nullptr || particles == this) return *this;
    // The definition is shared and the live system copied; a source without a system leaves this
    // object's own.
    m_definition = particles->m_definition;
    m_unit = particles->m_unit;
    if (particles->m_system) m_system = std::make_shared<aParticleSystem>(*particles->m_system);
    return *this;
}

void CSpyObjParticles::Init(const std::string& group, aOptionsFile& file, const std::string& name) {
    CSpyObject::Init(group, file, name);
    m_system.reset();
    CResManager* res = CResManager::getSingletonPtr();
    m_definition = res != nullptr ? res->GetParticle(m_name, group) : nullptr;
    if (m_definition == nullptr) return;
    m_system = std::make_shared<aParticleSystem>(*m_definition);
    for (int i = 0; i < 2; ++i) m_unit.emitterSize[i] = m_definition->emitterSize[i];
    for (int i = 0; i < 3; ++i) m_unit.size[i] = m_definition->size[i];
    for (int i = 0; i < 2; ++i) m_unit.particleLife[i] = m_definition->particleLife[i];
}

void CSpyObjParticles::Render() {
    if (m_system) m_system->Render();
}

void CSpyObjParticles::FrameMove(float dt) {
    if (!m_animPause && m_system) m_system->Update(dt);
}

bool CSpyObjParticles::IsMouseOver(int x, int y) {
    // Clicks are taken only while m_alphaClick is below 255, against the bounding box.
    return m_system && m_alphaClick < 255 && IsInRect(m_system->GetBBox(), x, y);
}

void CSpyObjParticles::Reset() {
    CSpyObject::Reset();
    // Five seconds of the effect run at once, so it is already going after a reset; the pause is
    // lifted whatever its state was.
    if (m_system) m_system->Update(kWarmUp);
    m_animPause = false;
}

void CSpyObjParticles::SetCoord(const D3DXVECTOR2& coordinate) {
    CSpyObject::SetCoord(coordinate);
    if (m_system) m_system->TransposeTo(coordinate);
}

void CSpyObjParticles::SetZoom(const D3DXVECTOR2& zoom, bool keepCentre) {
    const D3DXVECTOR2 old = m_zoom;
    CSpyObject::SetZoom(zoom, keepCentre);
    if (!m_system) return;
    // value x (new / old), computed as new x (value / old). From a zoom of
    // 0 every value is 0: it is made again from the definition's.
    const auto rescaled = [](float value, float unit, float now, float before) {
        // Example: a value of 10 at zoom 2 going to 3 gives 3 x (10 / 2) = 15; from zoom 0, a unit
        // of 4 gives 12.
        return before != 0.0f ? now * (value / before) : unit * now;
    };
    aParticleSystem& system = *m_system;
    const float zx = m_zoom.x, ox = old.x;
    system.emitterSize[0] = rescaled(system.emitterSize[0], m_unit.emitterSize[0], zx, ox);
    // Only the emitter height follows the y zoom; particle sizes and lives follow x.
    system.emitterSize[1] = rescaled(system.emitterSize[1], m_unit.emitterSize[1], m_zoom.y, old.y);
    for (int i = 0; i < 3; ++i) system.size[i] = rescaled(system.size[i], m_unit.size[i], zx, ox);
    for (int i = 0; i < 2; ++i)
        system.particleLife[i] = rescaled(system.particleLife[i], m_unit.particleLife[i], zx, ox);
    // Particles born at a zoom of 0 have no size and no life left to scale.
    if (ox == 0.0f) return;
    const float now = system.GetTime();
    for (aParticle* p = system.GetActiveParticles(); p != nullptr; p = p->next) {
        p->size = zx * (p->size / ox);
        p->sizeChange = zx * (p->sizeChange / ox);
        // The particle dies at birthTime + life: its age stays, what is
        // left of its life is rescaled.
        const float age = now - p->birthTime;
        // Example: now 10, born at 8, life 6 (dying at 14). Going from zoom 1 to 2 keeps the age
        // of 2 and doubles the remaining 4, so life becomes 10 and death comes at 18.
        p->life = age + zx * ((p->life - age) / ox);
    }
}

uint16_t CSpyObjParticles::GetWidth() const { return m_system ? m_system->GetBBox().w : 0; }

uint16_t CSpyObjParticles::GetHeight() const { return m_system ? m_system->GetBBox().h : 0; }

// Every mode restarts the same way.
void CSpyObjParticles::RestartAnimation(unsigned int) {
    if (!m_system) return;
    m_system->Restart();
    m_system->SetBBoxTracking(true);
    m_system->FireAt(m_coord);
}

bool CSpyObjParticles::IsAnimPlaying() const {
    // Playing lasts while the emitter is alive or any particle is still alive.
    return m_system && (m_system->GetParticlesAlive() > 0 || m_system->IsEmitterAlive());
}
