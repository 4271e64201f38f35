#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "device/d3d8types.h"
#include "vorn/kernel/aRect.h"
#include "vorn/kernel/aRoot.h"

class IDirect3DTexture8;

// The engine's picture: a small handle on a shared, reference-counted value
// that holds the picture's textures. Copies share the value; the last one to
// go frees it. An image can show its picture as it is, blurred, with a
// bloom (a blurred glow under and added over the picture) or in grey; the
// effects are computed once on the CPU when set and kept as textures.
class aImage : public aRoot {
public:
    enum IMAGEEFFECTS { IE_NONE = 0, IE_BLUR = 1, IE_BLOOM = 2, IE_GRAYSCALE = 3 };

    // One texture of the value and the size of the picture in it.
    struct ImageTexture {
        IDirect3DTexture8* texture = nullptr;  // owned
        uint16_t width = 0;
        uint16_t height = 0;
        uint16_t textureWidth = 0;
        uint16_t textureHeight = 0;
    };

    class EffectParamInterface {
    public:
        virtual ~EffectParamInterface() = default;
    };

    // Parameters of blur and bloom: the blur radius in pixels and the bloom's
    // intensity, a factor on the glow's alpha.
    class BloomParam : public EffectParamInterface {
    public:
        BloomParam() = default;
        BloomParam(uint32_t r, float v) : radius(r), value(v) {}
        uint32_t radius = 0;
        float value = 0;
    };

    // In place: the base picture itself turns grey (for good).
    class GrayScaleParam : public EffectParamInterface {
    public:
        GrayScaleParam() = default;
        explicit GrayScaleParam(bool place) : inPlace(place) {}
        bool inPlace = false;
    };

    struct LockInfo {
        uint32_t* pixels = nullptr;
        unsigned pitch = 0;  // in pixels
    };

    enum { TEX_BASE = 0, TEX_BLUR = 1, TEX_GRAY = 2 };

    // The shared picture.
    class ImageValue : public aRoot {
    public:
        ImageValue();
        ~ImageValue();
        ImageValue(const ImageValue&) = delete;
        ImageValue& operator=(const ImageValue&) = delete;

        // Makes the base texture from the file, or an empty one of width x
        // height when there is no file name. Failures are logged and leave
        // the value without a base texture.
        void load();
        void createBlur(uint32_t radius);
        void createGrayScale(bool inPlace);

        bool hasBase() const { return textures[TEX_BASE]->texture != nullptr; }
        // The format asked for in the graph server's colour depth.
        D3DFORMAT modeFormat() const;

        std::vector<int> effects;
        ImageTexture* textures[3];
        EffectParamInterface* parameters[4] = {nullptr, nullptr, nullptr, nullptr};
        D3DFORMAT format16 = D3DFMT_UNKNOWN;
        D3DFORMAT format32 = D3DFMT_UNKNOWN;
        uint16_t referenceCount = 1;
        std::string fileName;
        uint32_t width = 0;
        uint32_t height = 0;
        bool emptyImageMade = false;
        uint32_t* workPixels = nullptr;
        D3DFORMAT workFormat = D3DFMT_UNKNOWN;

    private:
        // The radius that the blur texture was made with.
        uint32_t blurRadius = 0;
    };

    aImage();
    aImage(const std::string& file, D3DFORMAT format16, D3DFORMAT format32);
    aImage(const aImage& other);
    aImage& operator=(const aImage& other);
    ~aImage();

    // Gives this image a fresh empty value when its value holds a picture
    // (other sharers keep the old one).
    void clear();
    bool load(const std::string& file, D3DFORMAT format16, D3DFORMAT format32);
    // An A8R8G8B8 picture of width x height with undefined contents.
    bool create(uint32_t width, uint32_t height);

    bool setEffect(IMAGEEFFECTS effect, EffectParamInterface* parameters = nullptr);
    uint32_t getEffect() const { return effect; }

    HRESULT draw(short x, short y, uint32_t colour = 0xFFFFFFFF, const D3DXVECTOR2* scale = nullptr, float rotation = 0,
                 const D3DXVECTOR2* centre = nullptr);
    HRESULT drawf(float x, float y, uint32_t colour = 0xFFFFFFFF, const D3DXVECTOR2* scale = nullptr,
                  float rotation = 0, const D3DXVECTOR2* centre = nullptr);
    HRESULT drawf(const D3DXVECTOR2& position, uint32_t colour = 0xFFFFFFFF, const D3DXVECTOR2* scale = nullptr,
                  float rotation = 0, const D3DXVECTOR2* centre = nullptr);
    HRESULT drawRect(short x, short y, const aRect& part, uint32_t colour = 0xFFFFFFFF,
                     const D3DXVECTOR2* scale = nullptr, float rotation = 0, const D3DXVECTOR2* centre = nullptr);
    HRESULT drawRectf(float x, float y, const aRect& part, uint32_t colour = 0xFFFFFFFF,
                      const D3DXVECTOR2* scale = nullptr, float rotation = 0, const D3DXVECTOR2* centre = nullptr);
    HRESULT drawRectf(const D3DXVECTOR2& position, const aRect& part, uint32_t colour = 0xFFFFFFFF,
                      const D3DXVECTOR2* scale = nullptr, float rotation = 0, const D3DXVECTOR2* centre = nullptr);

    // Every pixel it draws is opaque: its picture as decoded (or written and
    // marked opaque at unlock), no effect.
    bool isOpaque() const;

    D3DFORMAT getTextureFormat() const;
    bool lock(LockInfo& out, aRect* area = nullptr, bool readOnly = false);
    // With `opaque`, the writer knows every pixel it wrote to have alpha 255
    // (a whole picture without alpha): the image counts as opaque until the
    // next writing lock.
    void unlock(bool opaque = false);
    // The base picture's pixel; 0 for a point outside it or without a picture.
    uint32_t getColorAt(int x, int y);
    uint16_t getWidth() const;
    uint16_t getHeight() const;

    ImageValue* GetImageValue() const { return value; }

private:
    void release();
    HRESULT drawRectfInt(const D3DXVECTOR2& position, const aRect& part, uint32_t colour, const D3DXVECTOR2* scale,
                         float rotation, const D3DXVECTOR2* centre, bool isPart);

    ImageValue* value = nullptr;
    ImageTexture* current = nullptr;
    uint32_t effect = IE_NONE;
};
