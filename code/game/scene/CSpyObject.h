#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "device/D3DXVECTOR2.h"
#include "game/save/SaveLoadEntity.h"
#include "vorn/kernel/aRect.h"

class aFont;
class aOptionsFile;
class SaveLoadSystem;
class SaveReader;
class SaveWriter;

// The drawable and clickable part of a scene item, and itself the plain kind
// "object": an invisible rectangle. Every section of a room's objects.ini is
// one object, named by the section; its kind (image, text, animation,
// particles) derives from this class.
//
// The shared keys of a section:
//
//   [lamp]
//   Class      = image      ; read by the object manager
//   X          = 120        ; top-left corner in screen pixels (logged when missing)
//   Y          = 40
//   AlphaClick = 1          ; the least alpha that counts as a hit, 0..255 (default 1)
//   ZoomX      = 1.0        ; initial scale (default 1)
//   ZoomY      = 1.0
//   Color      = FFFFFFFF   ; initial tint, hexadecimal 0xAARRGGBB (default white)
//
// The current coordinate, zoom, colour and rotation are set by Reset from the
// initial values; the owning item resets the object before it is used.
// Objects are saved inside their manager's record, never on their own.
class CSpyObject : public SaveLoadEntity {
public:
    // The mode that RestartAnimation takes as "keep the animation's own".
    static constexpr unsigned int kKeepMode = 0xFFFFFFFFu;
    // Bytes of the record every kind begins with.
    static constexpr size_t kBaseRecordSize = 26;
    // What a saved object may hold: a position a room's screen position can
    // carry it to (the hit test truncates it to 16 bits), and a scale from
    // hidden (0) up to the largest zoom a room may have.
    static constexpr float kMinSavedCoordinate = -32768.0f;
    static constexpr float kMaxSavedCoordinate = 32767.0f;
    static constexpr float kMaxSavedZoom = 100.0f;
    // Whether a saved scene item may hold the zoom: both scales from 0 to
    // kMaxSavedZoom (a scale that is no number is none).
    static bool IsSavableZoom(const D3DXVECTOR2& zoom) {
        const auto savable = [](float scale) { return scale >= 0.0f && scale <= kMaxSavedZoom; };
        return savable(zoom.x) && savable(zoom.y);
    }

    CSpyObject() = default;
    ~CSpyObject() override = default;
    CSpyObject(const CSpyObject&) = delete;

    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;

    // Copies every field of the other object, name and group included; the
    // kinds add their resources.
    virtual CSpyObject& operator=(const CSpyObject& other);

    static std::string GetClassStaticName() { return "object"; }
    virtual std::string GetClassName() const { return GetClassStaticName(); }

    // Reads the shared keys from the file's current section.
    virtual void Init(const std::string& group, aOptionsFile& file, const std::string& name);
    // An empty object of that size: zoom (1, 1), white, AlphaClick 1.
    void Init(const std::string& name, const std::string& group, const D3DXVECTOR2& coordinate, unsigned int width,
              unsigned int height);

    virtual void Render() {}
    // The screen rectangle that Render paints with opaque pixels only, as
    // the object stands now; false when there is none.
    virtual bool GetOpaqueRect(aRect& area) const {
        (void)area;
        return false;
    }
    // The second drawing pass, after the item's effects over the object.
    virtual void Render2() {}
    virtual void RenderInInventoryType() {}
    virtual void FrameMove(float dt) {}
    // The half-open rectangle of the coordinate and the size; AlphaClick and
    // rotation play no part.
    virtual bool IsMouseOver(int x, int y);
    // Applies the initial values through the setters.
    virtual void Reset();

    virtual D3DXVECTOR2 GetCoord() const { return m_coord; }
    virtual D3DXVECTOR2 GetOrigCoord() const { return m_origCoord; }
    virtual void SetCoord(const D3DXVECTOR2& coordinate) { m_coord = coordinate; }
    virtual float GetRotate() const { return m_rotate; }
    virtual void SetRotate(float rotation) { m_rotate = rotation; }
    virtual D3DXVECTOR2 GetZoom() const { return m_zoom; }
    virtual D3DXVECTOR2 GetOrigZoom() const { return m_origZoom; }
    // Negative components are stored as 0. With keepCentre the object moves
    // (through SetCoord) so that its centre stays where it was; an axis
    // whose new zoom is 0 has no size to centre and keeps its position.
    virtual void SetZoom(const D3DXVECTOR2& zoom, bool keepCentre);
    virtual unsigned int GetColor() const { return m_color; }
    virtual unsigned int GetOrigColor() const { return m_origColor; }
    virtual void SetColor(unsigned int colour) { m_color = colour; }
    virtual uint16_t GetWidth() const;
    virtual uint16_t GetHeight() const;
    virtual void SetPlaceInInventory(bool inInventory) { m_inInventory = inInventory; }
    virtual bool IsPlaceInInventory() const { return m_inInventory; }
    virtual void SetText(const std::wstring& text) {}
    virtual std::wstring GetText() const { return std::wstring(); }
    virtual void RestartAnimation(unsigned int mode) {}
    virtual void SetAnimPause(bool pause) { m_animPause = pause; }
    virtual unsigned int GetFramesCount() const { return 1; }
    virtual void GoFrameByNumber(unsigned int frame) {}
    virtual bool IsAnimPlaying() const { return false; }

    const std::string& GetName() const { return m_name; }
    const std::string& GetGroup() const { return m_group; }
    uint8_t GetAlphaClick() const { return m_alphaClick; }

protected:
    // Names the copies it makes and gives them their own initial values.
    friend class CSpyObjManager;

    // The values of the record every kind begins with.
    struct BaseRecord {
        D3DXVECTOR2 coord;
        D3DXVECTOR2 zoom;
        uint32_t color = 0;
        float rotate = 0;
        bool inInventory = false;
        bool animPause = false;
    };
    void WriteBaseRecord(SaveWriter& out) const;
    // False (the reader failed) when the record ends first, or when it holds
    // a coordinate, zoom or rotation that nothing in a scene can have: the
    // values are drawn and hit-tested as integers at every frame.
    static bool ReadBaseRecord(SaveReader& in, BaseRecord& record);
    // Stores the values straight into the fields, without the setters.
    void StoreBaseRecord(const BaseRecord& record);

    // A picture that the alpha hit test probes.
    struct HitPicture {
        uint16_t width = 0;  // unscaled
        uint16_t height = 0;
        D3DXVECTOR2 scale;
        // The main picture's alpha is scaled by the object colour's alpha;
        // the inventory picture's is taken as it is.
        bool withColorAlpha = true;
    };
    // The alpha hit test of the image and animation kinds: each probe point
    // (the mouse point plus an offset) is turned by the rotation about the
    // rectangle's centre, tested against the half-open rectangle and then
    // against AlphaClick with the alpha of pixelAt(u, v) (0xAARRGGBB).
    template <class PixelAt>
    bool AlphaHitTest(int x, int y, const HitPicture& picture, const int (*offsets)[2], size_t count,
                      PixelAt pixelAt) const;

    // Left and top inclusive, right and bottom exclusive; compared as int,
    // so that a point far off the screen never wraps into the rectangle.
    static bool IsInRect(const aRect& rect, int x, int y) {
        return rect.x <= x && x < rect.x + static_cast<int>(rect.w) && rect.y <= y &&
               y < rect.y + static_cast<int>(rect.h);
    }

    // Sizes and positions as the objects report them.
    // value + 0.5, truncated toward zero and cut to 16 bits (never negative).
    static uint16_t RoundSize(float value);
    // Truncated toward zero and cut to signed 16 bits.
    static int16_t TruncCoord(float value);
    // Truncated toward zero, within the int range (NaN gives 0).
    static int TruncInt(float value);
    static int ClampInt(int64_t value) {
        return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }

    // Optional keys of the current section: the default when the key is
    // missing; a value that is no number is logged with the object's name
    // and gives the default too.
    float ReadFloatKey(aOptionsFile& file, const std::string& key, float byDefault) const;
    // Hexadecimal as "%x" reads it; text that does not start with a hex
    // digit gives the default.
    static uint32_t ReadColorKey(aOptionsFile& file, const std::string& key, uint32_t byDefault);

    std::string m_name;
    std::string m_group;
    D3DXVECTOR2 m_origCoord;
    // The unzoomed size of a kind without a picture of its own.
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    D3DXVECTOR2 m_origZoom{1, 1};
    uint32_t m_origColor = 0xFFFFFFFF;
    uint8_t m_alphaClick = 1;
    D3DXVECTOR2 m_coord;
    D3DXVECTOR2 m_zoom{1, 1};
    uint32_t m_color = 0xFFFFFFFF;
    float m_rotate = 0;
    bool m_inInventory = false;
    bool m_animPause = false;
};

template <class PixelAt>
bool CSpyObject::AlphaHitTest(int x, int y, const HitPicture& picture, const int (*offsets)[2], size_t count,
                              PixelAt pixelAt) const {
    const int16_t left = TruncCoord(m_coord.x);
    const int16_t top = TruncCoord(m_coord.y);
    const uint16_t width = RoundSize(picture.width * picture.scale.x);
    const uint16_t height = RoundSize(picture.height * picture.scale.y);
    const aRect rect(left, top, width, height);
    const float cx = left + width / 2.0f;
    const float cy = top + height / 2.0f;
    const bool turned = m_rotate != 0.0f;
    const float c = turned ? std::cos(m_rotate) : 1.0f;
    const float s = turned ? std::sin(m_rotate) : 0.0f;

    for (size_t i = 0; i < count; ++i) {
        // Held to the int range: a point far off (INT_MIN from a damaged
        // record) stays far off instead of overflowing.
        int px = ClampInt(static_cast<int64_t>(x) + offsets[i][0]);
        int py = ClampInt(static_cast<int64_t>(y) + offsets[i][1]);
        if (turned) {
            const float dx = px - cx, dy = py - cy;
            px = TruncInt(dx * c - dy * s + cx);
            py = TruncInt(dx * s + dy * c + cy);
        }
        if (!IsInRect(rect, px, py)) continue;
        if (m_alphaClick == 0) return true;
        if (m_alphaClick == 255) return false;
        // Inside the rectangle the scale is not 0 (the size would be).
        const int u = TruncInt(std::max(0.0f, static_cast<float>(px - left) / picture.scale.x));
        const int v = TruncInt(std::max(0.0f, static_cast<float>(py - top) / picture.scale.y));
        uint32_t alpha = static_cast<uint32_t>(pixelAt(u, v)) >> 24;
        // colour alpha / 255 x pixel alpha, truncated: exact in integers.
        if (picture.withColorAlpha) alpha = (m_color >> 24) * alpha / 255;
        if (alpha >= m_alphaClick) return true;
    }
    return false;
}
