#pragma once

#include <string>

#include "game/scene/CSpyObject.h"

class aImage;

// A scene object that shows one image of the room:
//
//   [lamp]
//   Class = image
//   Image = lamp      ; in the room's group
//
// Clicks are tested against the image's own alpha at five points around the
// mouse. An image named like the picture followed by "_icon" in the room's
// group is the object's inventory form. The images belong to the image
// manager.
class CSpyObjImage : public CSpyObject {
public:
    CSpyObjImage() = default;
    ~CSpyObjImage() override = default;
    CSpyObjImage(const CSpyObjImage&) = delete;
    CSpyObjImage& operator=(const CSpyObjImage&) = delete;

    // The base copy; the images are taken over (shared) from another object
    // of the same kind.
    CSpyObject& operator=(const CSpyObject& other) override;

    static std::string GetClassStaticName() { return "image"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    void Init(const std::string& group, aOptionsFile& file, const std::string& name) override;
    void Render() override;
    // An opaque picture drawn as it is, unturned and untinted in alpha:
    // where the sprite batch puts it, less an edge.
    bool GetOpaqueRect(aRect& area) const override;
    // The inventory image untinted, unscaled and unrotated; without one the
    // main image untinted and unscaled, with the rotation.
    void RenderInInventoryType() override;
    bool IsMouseOver(int x, int y) override;
    // The main image's size times the zoom; in the inventory the inventory
    // image's size (or the main image's), unscaled.
    uint16_t GetWidth() const override;
    uint16_t GetHeight() const override;

protected:
    aImage* m_image = nullptr;
    aImage* m_invImage = nullptr;
};
