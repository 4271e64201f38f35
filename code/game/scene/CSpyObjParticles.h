#pragma once

#include <memory>
#include <string>

#include "game/scene/CSpyObject.h"

class aParticleSystem;

// A scene object that runs a particle effect of the room: a copy of the
// particle manager's system named like the object (the section name) in the
// room's group. The section has no keys of its own. It is hit anywhere in
// the box its particles cover, has no inventory form, and saves the base
// record only (its particles are not saved).
class CSpyObjParticles : public CSpyObject {
public:
    CSpyObjParticles() = default;
    ~CSpyObjParticles() override;
    CSpyObjParticles(const CSpyObjParticles&) = delete;
    CSpyObjParticles& operator=(const CSpyObjParticles&) = delete;

    // The base copy; then a system of its own copied from the other's.
    CSpyObject& operator=(const CSpyObject& other) override;

    static std::string GetClassStaticName() { return "particles"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    void Init(const std::string& group, aOptionsFile& file, const std::string& name) override;
    void Render() override;
    // Nothing while paused.
    void FrameMove(float dt) override;
    // In the particles' box, unless AlphaClick is 255.
    bool IsMouseOver(int x, int y) override;
    // The base reset, then 5 seconds of the effect at once, so that it is
    // already running when first seen.
    void Reset() override;
    // The emitter and the live particles move along.
    void SetCoord(const D3DXVECTOR2& coordinate) override;
    // Rescales the emitter's size, the particle sizes and lives, and those
    // of every live particle, from the old zoom to the new: the emitter's
    // height by the y zoom, everything else by the x zoom. A zoom of 0 has
    // scaled them to nothing: coming from it, the system's values are the
    // definition's times the new zoom, and the live particles stay as
    // they are.
    void SetZoom(const D3DXVECTOR2& zoom, bool keepCentre) override;
    // The particles' box.
    uint16_t GetWidth() const override;
    uint16_t GetHeight() const override;
    void SetPlaceInInventory(bool) override {}
    // The mode is ignored: the system restarts, tracks its box and fires at
    // the coordinate.
    void RestartAnimation(unsigned int mode) override;
    // Live particles or a live emitter.
    bool IsAnimPlaying() const override;

    // The running system; null when the room has no such definition.
    aParticleSystem* GetParticleSystem() const { return m_system.get(); }

private:
    // The values that the zoom scales, as the definition gives them (at
    // zoom 1), kept for coming back from a zoom of 0.
    struct ZoomedValues {
        float emitterSize[2] = {0, 0};
        float size[3] = {0, 0, 0};
        float particleLife[2] = {0, 0};
    };

    aParticleSystem* m_definition = nullptr;
    std::shared_ptr<aParticleSystem> m_system;
    ZoomedValues m_unit;
};
