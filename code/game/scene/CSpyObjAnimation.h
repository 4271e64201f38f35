#pragma once

#include <memory>
#include <string>

#include "game/scene/CSpyObject.h"

class aAnim;

// A scene object that plays a sprite animation of the room: the animation
// manager's animation named like the object (the section name) in the
// room's group, and as its inventory form the one named like the object
// followed by "_icon". The section has no keys of its own:
//
//   [clock]
//   Class = animation
//   X = 300
//   Y = 120
//
// Each object plays its own copy, so two objects of one animation run
// independently. Clicks are tested against the alpha of the current frame.
class CSpyObjAnimation : public CSpyObject {
public:
    CSpyObjAnimation() = default;
    ~CSpyObjAnimation() override;
    CSpyObjAnimation(const CSpyObjAnimation&) = delete;
    CSpyObjAnimation& operator=(const CSpyObjAnimation&) = delete;

    // The base copy; then own copies of the other's animations, in their
    // present frame and state.
    CSpyObject& operator=(const CSpyObject& other) override;

    // The base record, the current frame (16-bit) and the mode (32-bit).
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;

    static std::string GetClassStaticName() { return "animation"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    void Init(const std::string& group, aOptionsFile& file, const std::string& name) override;
    void Render() override;
    // The inventory animation (or the animation) untinted and unscaled,
    // with the rotation.
    void RenderInInventoryType() override;
    // Nothing while paused; the inventory animation runs only in the inventory.
    void FrameMove(float dt) override;
    bool IsMouseOver(int x, int y) override;
    uint16_t GetWidth() const override;
    uint16_t GetHeight() const override;
    // kKeepMode keeps the animation's mode, any other value becomes it;
    // a backward mode (bit 2) starts from the last frame, else from the
    // first, and both animations play.
    void RestartAnimation(unsigned int mode) override;
    // 1 without an animation.
    unsigned int GetFramesCount() const override;
    void GoFrameByNumber(unsigned int frame) override;
    bool IsAnimPlaying() const override;

    // The object's own animation; null when the room has no such animation.
    aAnim* GetAnimation() const { return m_anim.get(); }

private:
    std::shared_ptr<aAnim> m_anim;
    std::shared_ptr<aAnim> m_invAnim;
};
