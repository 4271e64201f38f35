/*
 * Scene objects drawn from one image of the room and, in the inventory, from its "_icon" image
 * when there is one. Init looks both up through the resource manager. Drawing, hit testing and
 * sizes pick the inventory image only while the object is in the inventory. GetOpaqueRect reports
 * the area inside the picture's edges while it is drawn fully opaque and unturned.
 */
#include "game/scene/CSpyObjImage.h"

#include <cmath>

#include "game/resources/CResManager.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/gfx/aImage.h"
#include "vorn/gfx/aImageManager.h"

namespace {

// The mouse point and its four neighbours, in the order they are tried.
constexpr int kProbes[][2] = {{0, 0}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}};

}  // namespace

CSpyObject& CSpyObjImage::operator=(const CSpyObject& other) {
    CSpyObject::operator=(other);
    const auto* image = dynamic_cast<const CSpyObjImage*>(&other);
    // The class name check keeps images from being taken from a kind derived from this one; the
    // pointers are shared, not copied.
    if (image != nullptr && image != this && other.GetClassName() == GetClassName()) {
        m_image = image->m_image;
        m_invImage = image->m_invImage;
    }
    return *this;
}

void CSpyObjImage::Init(const std::string& group, aOptionsFile& file, const std::string& name) {
    CSpyObject::Init(group, file, name);
    // Cleared first, so a re-Init without the resource manager keeps no old images.
    m_image = nullptr;
    m_invImage = nullptr;
    const std::string imageName = file.getFromCurrentSection("Image");
    CResManager* res = CResManager::getSingletonPtr();
    if (res == nullptr) return;
    m_image = res->GetImage(imageName, group);
    // Asked first, so that an object without an inventory form logs nothing.
    if (res->GetImageManager()->IsImageExist(imageName + "_icon", group))
        m_invImage = res->GetImage(imageName + "_icon", group);
}

void CSpyObjImage::Render() {
    if (m_image != nullptr) m_image->drawf(m_coord, m_color, &m_zoom, m_rotate);
}

bool CSpyObjImage::GetOpaqueRect(aRect& area) const {
    // Pixels this far inside the picture's edges are its own alone.
    constexpr float kEdge = 2;
    // There is no rect in the inventory, for a non-opaque image, for a tint whose alpha byte is
    // below 0xFF, or when the image is turned.
    if (m_image == nullptr || m_inInventory || !m_image->isOpaque() || (m_color >> 24) != 0xFF || m_rotate != 0)
        return false;
    // Whole pixels, size truncated.
    const float x = std::trunc(m_coord.x), y = std::trunc(m_coord.y);
    const float left = x + kEdge, top = y + kEdge;
    const float right = x + std::trunc(m_zoom.x * m_image->getWidth()) - kEdge;
    const float bottom = y + std::trunc(m_zoom.y * m_image->getHeight()) - kEdge;
    // Example: at (10.7, 20.2) a 100x50 image at zoom 1 gives left 12, top 22, right 108 and
    // bottom 68, so the rect (12, 22, 96, 46). A rect outside the 16-bit range, or a picture 4
    // pixels or less across, gives no rect.
    if (!(left >= -32768.0f && top >= -32768.0f && right <= 32767.0f && bottom <= 32767.0f) || left >= right ||
        top >= bottom)
        return false;
    area = aRect(static_cast<short>(left), static_cast<short>(top), static_cast<unsigned short>(right - left),
                 static_cast<unsigned short>(bottom - top));
    return true;
}

void CSpyObjImage::RenderInInventoryType() {
    if (m_invImage != nullptr)
        m_invImage->drawf(m_coord, 0xFFFFFFFF);
    else if (m_image != nullptr)
        m_image->drawf(m_coord, 0xFFFFFFFF, nullptr, m_rotate);
}

bool CSpyObjImage::IsMouseOver(int x, int y) {
    HitPicture picture;
    aImage* tested = nullptr;
    if (m_inInventory && m_invImage != nullptr) {
        tested = m_invImage;
        // The icon is tested unscaled and without the tint's alpha.
        picture.scale = D3DXVECTOR2(1, 1);
        picture.withColorAlpha = false;
    } else {
        tested = m_image;
        picture.scale = m_zoom;
    }
    if (tested == nullptr) return false;
    picture.width = tested->getWidth();
    picture.height = tested->getHeight();
    return AlphaHitTest(x, y, picture, kProbes, sizeof kProbes / sizeof kProbes[0],
                        [tested](int u, int v) { return tested->getColorAt(u, v); });
}

uint16_t CSpyObjImage::GetWidth() const {
    if (m_inInventory) {
        const aImage* shown = m_invImage != nullptr ? m_invImage : m_image;
        return shown != nullptr ? shown->getWidth() : 0;
    }
    // Sizes are scaled only outside the inventory: a 64-wide image at zoom 1.5 gives
    // RoundSize(96.0).
    return m_image != nullptr ? RoundSize(m_image->getWidth() * m_zoom.x) : 0;
}

uint16_t CSpyObjImage::GetHeight() const {
    if (m_inInventory) {
        const aImage* shown = m_invImage != nullptr ? m_invImage : m_image;
        return shown != nullptr ? shown->getHeight() : 0;
    }
    return m_image != nullptr ? RoundSize(m_image->getHeight() * m_zoom.y) : 0;
}
