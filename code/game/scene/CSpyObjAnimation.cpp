/*
 * Scene objects that play their own copies of the room's animation and of its "_icon" inventory
 * form. Drawing, advancing, hit testing and sizes use whichever copy the inventory state selects.
 * Init takes fresh copies from the resource manager. FrameMove advances them unless paused, and
 * RestartAnimation rewinds both to the end the play mode starts from. The main animation alone
 * decides the frame count, frame jumps, the playing state and the saved frame and mode.
 */
#include "game/scene/CSpyObjAnimation.h"

#include "game/resources/CAnimManager.h"
#include "game/resources/CResManager.h"
#include "game/save/SaveValues.h"
#include "vorn/gfx/aAnim.h"

namespace {

// A single probe at the mouse point itself.
constexpr int kProbe[][2] = {{0, 0}};

}  // namespace

CSpyObjAnimation::~CSpyObjAnimation() = default;

CSpyObject& CSpyObjAnimation::operator=(const CSpyObject& other) {
    CSpyObject::operator=(other);
    const auto* anim = dynamic_cast<const CSpyObjAnimation*>(&other);
    // Another kind, or self-assignment, leaves the animations as they were.
    if (anim == nullptr || anim == this) return *this;
    // A source without one of the animations leaves this object's own in place.
    if (anim->m_anim) m_anim = std::make_shared<aAnim>(*anim->m_anim);
    if (anim->m_invAnim) m_invAnim = std::make_shared<aAnim>(*anim->m_invAnim);
    return *this;
}

void CSpyObjAnimation::Init(const std::string& group, aOptionsFile& file, const std::string& name) {
    CSpyObject::Init(group, file, name);
    // Cleared first, so an Init that finds no animation or no resource manager keeps none from an
    // earlier set-up.
    m_anim.reset();
    m_invAnim.reset();
    CResManager* res = CResManager::getSingletonPtr();
    if (res == nullptr) return;
    if (const aAnim* prototype = res->GetAnimation(m_name, group)) m_anim = std::make_shared<aAnim>(*prototype);
    // Asked first, so that an object without an inventory form logs nothing.
    if (res->GetAnimManager()->IsAnimExist(m_name + "_icon", group))
        m_invAnim = std::make_shared<aAnim>(*res->GetAnimation(m_name + "_icon", group));
}

void CSpyObjAnimation::Render() {
    if (m_anim) m_anim->drawf(m_coord, m_color, &m_zoom, m_rotate);
}

void CSpyObjAnimation::RenderInInventoryType() {
    const aAnim* shown = m_invAnim ? m_invAnim.get() : m_anim.get();
    if (shown != nullptr) shown->drawf(m_coord, 0xFFFFFFFF, nullptr, m_rotate);
}

void CSpyObjAnimation::FrameMove(float dt) {
    if (m_animPause) return;
    if (m_anim) m_anim->update(dt);
    // The inventory copy stays on its frame outside the inventory.
    if (m_inInventory && m_invAnim) m_invAnim->update(dt);
}

bool CSpyObjAnimation::IsMouseOver(int x, int y) {
    HitPicture picture;
    const aAnim* tested = nullptr;
    if (m_inInventory && m_invAnim) {
        tested = m_invAnim.get();
        // In the inventory the icon is tested unscaled and without the colour's alpha.
        picture.scale = D3DXVECTOR2(1, 1);
        picture.withColorAlpha = false;
    } else {
        tested = m_anim.get();
        picture.scale = m_zoom;
    }
    if (tested == nullptr) return false;
    picture.width = tested->getWidth();
    picture.height = tested->getHeight();
    return AlphaHitTest(x, y, picture, kProbe, 1, [tested](int u, int v) { return tested->getColorAt(u, v); });
}

uint16_t CSpyObjAnimation::GetWidth() const {
    if (m_inInventory) {
        const aAnim* shown = m_invAnim ? m_invAnim.get() : m_anim.get();
        return shown != nullptr ? shown->getWidth() : 0;
    }
    // An animation 100 wide at zoom 0.5 gives RoundSize(50.0); the inventory size is never scaled.
    return m_anim ? RoundSize(m_anim->getWidth() * m_zoom.x) : 0;
}

uint16_t CSpyObjAnimation::GetHeight() const {
    if (m_inInventory) {
        const aAnim* shown = m_invAnim ? m_invAnim.get() : m_anim.get();
        return shown != nullptr ? shown->getHeight() : 0;
    }
    return m_anim ? RoundSize(m_anim->getHeight() * m_zoom.y) : 0;
}

void CSpyObjAnimation::RestartAnimation(unsigned int mode) {
    int playMode = static_cast<int>(mode);
    // Only the main animation takes a new mode; the inventory animation keeps its own mode but
    // starts from the end that playMode chooses.
    if (mode == kKeepMode)
        playMode = m_anim ? m_anim->getMode() : m_invAnim ? m_invAnim->getMode() : 0;
    else if (m_anim)
        m_anim->setMode(playMode);
    const bool backward = (playMode & aAnim::MODE_BACKWARDS) != 0;
    for (aAnim* anim : {m_anim.get(), m_invAnim.get()}) {
        if (anim == nullptr) continue;
        if (backward)
            anim->goLastFrame();
        else
            anim->goFirstFrame();
        anim->play();
    }
}

unsigned int CSpyObjAnimation::GetFramesCount() const { return m_anim ? m_anim->getFrameCount() : 1; }

void CSpyObjAnimation::GoFrameByNumber(unsigned int frame) {
    // Frame numbers above 65535 keep only their low 16 bits.
    if (m_anim) m_anim->goFrameByNumber(static_cast<uint16_t>(frame), 0);
}

bool CSpyObjAnimation::IsAnimPlaying() const { return m_anim && m_anim->isPlaying(); }

void CSpyObjAnimation::SaveSelf(SaveLoadSystem*, SaveWriter& out) {
    WriteBaseRecord(out);
    // Zeros keep the record's length when there is no animation, so the reader stays in step.
    const unsigned short frame = m_anim ? m_anim->getCurrentFrameNumber() : 0;
    const int mode = m_anim ? m_anim->getMode() : 0;
    PutValue(out, frame);
    PutValue(out, mode);
}

void CSpyObjAnimation::LoadSelf(SaveLoadSystem*, SaveReader& in) {
    BaseRecord record;
    unsigned short frame = 0;
    int mode = 0;
    // All three values are read before anything is applied, so a short record changes nothing.
    if (!ReadBaseRecord(in, record) || !GetValue(in, frame) || !GetValue(in, mode)) return;
    StoreBaseRecord(record);
    GoFrameByNumber(frame);
    if (m_anim) m_anim->setMode(mode);
}
