/*
 * Loads pictures into device textures, makes blurred and grey copies on the CPU, and draws any of
 * them through the graph server's sprite batch. aImage is a handle: copies share one ImageValue
 * through its reference count, and `current` points at whichever of the value's textures the
 * chosen effect shows. load and create give the handle a fresh value through clear, then select
 * IE_NONE. setEffect builds an effect's texture on first use and repoints `current`. Every draw
 * call ends in drawRectfInt, which tints by the server's gamma and, for a bloom, layers the
 * blurred copy under and over the picture.
 */
#include "vorn/gfx/aImage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <algorithm>
#include <cmath>
#include <new>

#include "device/DeviceUtils.h"
#include "device/ID3DXSprite.h"
#include "device/IDirect3DDevice8.h"
#include "device/IDirect3DTexture8.h"
#include "vorn/file/aFile.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/kernel/aLog.h"

namespace {

// May return null before the server exists; each caller of this helper checks for that.
aGraphServer* graphServer() { return aGraphServer::GetInstance(); }

}  // namespace

// --- aImage::ImageValue -----------------------------------------------------

aImage::ImageValue::ImageValue() {
    // Each slot gets its own record from the start, so textures[i] can always be dereferenced;
    // only the record's texture pointer starts empty.
    for (ImageTexture*& t : textures) t = new ImageTexture;
}

// Runs when the last sharing handle lets go; the value owns its textures and effect parameters and
// frees them all here.
aImage::ImageValue::~ImageValue() {
    for (ImageTexture* t : textures) {
        if (t->texture != nullptr) t->texture->Release();
        delete t;
    }
    for (EffectParamInterface* p : parameters) delete p;
}

// Without a graph server the 16-bit format is chosen.
D3DFORMAT aImage::ImageValue::modeFormat() const {
    aGraphServer* graph = graphServer();
    return graph != nullptr && graph->getBits32() ? format32 : format16;
}

void aImage::ImageValue::load() {
    // A value with no file name makes its blank texture once; later calls return here, so pixels
    // written into it survive.
    if (fileName.empty() && emptyImageMade) return;
    aGraphServer* graph = aGraphServer::GetInstance();
    if (graph == nullptr) {
        a_log("aImage. Error, aGraphServer object not created!");
        return;
    }
    ImageTexture& base = *textures[TEX_BASE];
    // The old base texture goes first, so a reload never keeps two, and a failure below leaves no
    // stale picture behind.
    if (base.texture != nullptr) {
        base.texture->Release();
        base = ImageTexture{};
    }

    // No file name is the create() path: a blank A8R8G8B8 texture of the requested size, one
    // level, in the managed pool.
    if (fileName.empty()) {
        IDirect3DTexture8* made = nullptr;
        const HRESULT result =
            D3DXCreateTexture(graph->getDevice(), width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &made);
        if (result < 0 || made == nullptr) {
            a_log("Texture \"%s\" load failed (%s)", fileName.c_str(), DXGetErrorString8(result));
            return;
        }
        base.texture = made;
        // The texture is made to measure, so picture size and texture size are the same.
        base.width = base.textureWidth = static_cast<uint16_t>(width);
        base.height = base.textureHeight = static_cast<uint16_t>(height);
        emptyImageMade = true;
        return;
    }

    uint32_t size = 0;
    // A missing or unreadable file leaves data null and result -1, which takes the failure path
    // below.
    unsigned char* data = file_readFullAndMalloc(fileName, &size);
    D3DXIMAGE_INFO info{};
    HRESULT result = -1;
    if (data != nullptr) {
        // The device's decoder tells PNG, JPEG and JNG apart by their
        // signatures: every picture file takes the same way to a texture.
        IDirect3DTexture8* made = nullptr;
        // Width and height 0 let the decoder take the file's own size, which it reports in info.
        result = D3DXCreateTextureFromFileInMemoryEx(graph->getDevice(), data, size, 0, 0, 1, 0, modeFormat(),
                                                     D3DPOOL_MANAGED, 1, 1, 0, &info, nullptr, &made);
        if (result >= 0) base.texture = made;
        delete[] data;
    }
    if (result < 0 || base.texture == nullptr) {
        // Whatever was made on the way holds no whole picture.
        if (base.texture != nullptr) base.texture->Release();
        base = ImageTexture{};
        a_log("Texture \"%s\" load failed (%s)", fileName.c_str(), DXGetErrorString8(result < 0 ? result : -1));
        return;
    }
    // width/height keep the picture's size from info, textureWidth/Height the size of the texture
    // holding it; if the level cannot be described, the picture's size is used for both.
    D3DSURFACE_DESC desc{};
    const HRESULT described = base.texture->GetLevelDesc(0, &desc);
    if (described < 0) {
        a_log("Get texture \"%s\" surface failed (%s)", fileName.c_str(), DXGetErrorString8(described));
        desc.Width = info.Width;
        desc.Height = info.Height;
    }
    base.width = static_cast<uint16_t>(info.Width);
    base.height = static_cast<uint16_t>(info.Height);
    base.textureWidth = static_cast<uint16_t>(desc.Width);
    base.textureHeight = static_cast<uint16_t>(desc.Height);
}

// Rebuilds the blur only when the radius changes; a missing blur texture resets the remembered
// radius, so radius 0 then returns with no texture made. The blur texture is the base picture
// padded by radius on every side: a 100x50 picture at radius 4 gives 108x58, room for the glow to
// spread past the edge.
void aImage::ImageValue::createBlur(uint32_t radius) {
    ImageTexture& blur = *textures[TEX_BLUR];
    if (blur.texture == nullptr) blurRadius = 0;
    if (radius == blurRadius) return;
    blurRadius = radius;
    if (blur.texture != nullptr) blur.texture->Release();
    blur = ImageTexture{};

    const ImageTexture& base = *textures[TEX_BASE];
    aGraphServer* graph = graphServer();
    // Computed in 64 bits and refused above 0xFFFF because ImageTexture stores sizes in 16 bits.
    const uint64_t wide = base.width + 2ull * radius;
    const uint64_t high = base.height + 2ull * radius;
    IDirect3DTexture8* made = nullptr;
    if (base.texture == nullptr || graph == nullptr || wide > 0xFFFF || high > 0xFFFF ||
        D3DXCreateTexture(graph->getDevice(), static_cast<UINT>(wide), static_cast<UINT>(high), 1, 0, modeFormat(),
                          D3DPOOL_MANAGED, &made) < 0 ||
        made == nullptr) {
        a_log("aImage: Failed create empty texture for blur");
        // With the slot empty and radius 0, drawRectfInt treats a bloom as the picture alone.
        blurRadius = 0;
        return;
    }
    blur.texture = made;
    blur.width = blur.textureWidth = static_cast<uint16_t>(wide);
    blur.height = blur.textureHeight = static_cast<uint16_t>(high);

    D3DLOCKED_RECT source{};
    D3DLOCKED_RECT target{};
    base.texture->LockRect(0, &source, nullptr, D3DLOCK_READONLY);
    made->LockRect(0, &target, nullptr, 0);
    const size_t w = wide;
    const size_t h = high;
    auto* out = static_cast<uint32_t*>(target.pBits);
    const auto* in = static_cast<const uint32_t*>(source.pBits);
    const size_t sourcePitch = static_cast<size_t>(source.Pitch) / 4;
    // The padding starts as grey 0x80 with alpha 0; the picture is then copied into the centre row
    // by row, stepping the source by its pitch.
    std::fill(out, out + w * h, 0x00808080u);
    for (size_t y = 0; y < base.height; ++y)
        std::memcpy(out + (y + radius) * w + radius, in + y * sourcePitch, base.width * 4u);

    // Stack blur: each output is the sum of the 2r + 1 samples around it
    // weighted 1, 2, ..., r + 1, ..., 2, 1, divided by (r + 1)^2; samples
    // beyond an edge repeat the edge pixel. The running sums give each step
    // from the last: the new sum loses the left half (centre included) and
    // gains the right half and the sample entering on the right.
    const int64_t r = radius;
    // The weights sum to the divisor: r = 1 gives 1 + 2 + 1 = 4 = 2^2, r = 2 gives 1 + 2 + 3 + 2 +
    // 1 = 9 = 3^2.
    const int64_t divisor = (r + 1) * (r + 1);
    std::vector<int64_t> line;
    // Blurs one row or column in place, one 8-bit channel per shift (0, 8, 16, 24). The channel is
    // copied into `line` first, so writing results into `first` never disturbs samples still to be
    // read.
    auto blurLine = [&](uint32_t* first, size_t count, size_t stride) {
        for (int shift = 0; shift < 32; shift += 8) {
            line.resize(count);
            for (size_t i = 0; i < count; ++i) line[i] = (first[i * stride] >> shift) & 0xFF;
            const int64_t last = static_cast<int64_t>(count) - 1;
            // Clamping the index repeats the edge sample for positions beyond either end.
            auto at = [&](int64_t i) { return line[static_cast<size_t>(std::clamp<int64_t>(i, 0, last))]; };
            int64_t sum = 0, sumOut = 0, sumIn = 0;
            // Builds the sums for the window around x = 0: sumOut holds the samples at and left of
            // centre, sumIn those to its right.
            for (int64_t k = -r; k <= r; ++k) {
                sum += (r + 1 - (k < 0 ? -k : k)) * at(k);
                if (k <= 0)
                    sumOut += at(k);
                else
                    sumIn += at(k);
            }
            // With r = 1 and line [0, 40, 80]: at x = 0 sum = 3*0 + 40 = 40, giving 10; the update
            // adds sumIn 40 + at(2) 80 - sumOut 0, so sum = 160 and x = 1 gives 40.
            for (int64_t x = 0; x <= last; ++x) {
                uint32_t& pixel = first[static_cast<size_t>(x) * stride];
                // A weighted mean of 8-bit samples, so the result stays within 0..255.
                const auto result = static_cast<uint32_t>(sum / divisor);
                pixel = (pixel & ~(0xFFu << shift)) | (result << shift);
                sum += sumIn + at(x + r + 1) - sumOut;
                sumOut += at(x + 1) - at(x - r);
                sumIn += at(x + r + 1) - at(x + 1);
            }
        }
    };
    // Rows first, then columns over the row-blurred pixels (stride w), which together give the
    // two-dimensional blur.
    for (size_t y = 0; y < h; ++y) blurLine(out + y * w, w, 1);
    for (size_t x = 0; x < w; ++x) blurLine(out + x, h, w);

    base.texture->UnlockRect(0);
    made->UnlockRect(0);
}

// A separate grey copy is made once and reused; an in-place request always runs again, greying the
// base texture's own pixels, and is recorded in the stored parameter.
void aImage::ImageValue::createGrayScale(bool inPlace) {
    ImageTexture& grey = *textures[TEX_GRAY];
    if (grey.texture != nullptr && !inPlace) return;
    auto* param = static_cast<GrayScaleParam*>(parameters[IE_GRAYSCALE]);
    if (param != nullptr) param->inPlace = inPlace;

    ImageTexture& base = *textures[TEX_BASE];
    if (base.texture == nullptr) return;
    D3DLOCKED_RECT source{};
    // In place, the base is locked for writing and target aliases source, so each texel is read,
    // then overwritten at the same address.
    base.texture->LockRect(0, &source, nullptr, inPlace ? 0 : D3DLOCK_READONLY);
    D3DLOCKED_RECT target = source;
    if (!inPlace) {
        aGraphServer* graph = graphServer();
        IDirect3DTexture8* made = nullptr;
        if (graph == nullptr ||
            D3DXCreateTexture(graph->getDevice(), base.width, base.height, 1, 0, modeFormat(), D3DPOOL_MANAGED, &made) <
                0 ||
            made == nullptr) {
            a_log("aImage: Failed create empty texture for grayscale");
            // The base was locked above and must be unlocked on this early return too.
            base.texture->UnlockRect(0);
            return;
        }
        grey.texture = made;
        grey.width = grey.textureWidth = base.width;
        grey.height = grey.textureHeight = base.height;
        made->LockRect(0, &target, nullptr, 0);
    }
    const auto* in = static_cast<const uint32_t*>(source.pBits);
    auto* out = static_cast<uint32_t*>(target.pBits);
    const size_t inPitch = static_cast<size_t>(source.Pitch) / 4;
    const size_t outPitch = static_cast<size_t>(target.Pitch) / 4;
    for (size_t x = 0; x < base.width; ++x)
        for (size_t y = 0; y < base.height; ++y) {
            const uint32_t c = in[y * inPitch + x];
            // Grey is the plain mean of red, green and blue with alpha kept: 0xFF306090 gives (48
            // + 96 + 144) / 3 = 96, so 0xFF606060.
            const uint32_t g = (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF)) / 3;
            out[y * outPitch + x] = (c & 0xFF000000u) | (g << 16) | (g << 8) | g;
        }
    if (inPlace) {
        base.texture->UnlockRect(0);
    } else {
        grey.texture->UnlockRect(0);
        base.texture->UnlockRect(0);
    }
}

// --- aImage -------------------------------------------------------------------

aImage::aImage() : value(new ImageValue) {
    // current must be set here, because setEffect(IE_NONE) leaves it untouched when there is no
    // picture.
    current = value->textures[TEX_BASE];
    setEffect(IE_NONE);
}

aImage::aImage(const std::string& file, D3DFORMAT format16, D3DFORMAT format32) : value(new ImageValue) {
    current = value->textures[TEX_BASE];
    value->fileName = file;
    value->format16 = format16;
    value->format32 = format32;
    value->load();
    setEffect(IE_NONE);
}

// The copy shares the value but starts with no effect, whatever effect the other shows.
aImage::aImage(const aImage& other) : aRoot(other), value(other.value) {
    ++value->referenceCount;
    current = value->textures[TEX_BASE];
    setEffect(IE_NONE);
}

aImage& aImage::operator=(const aImage& other) {
    // Without this guard, release could delete the shared value before it is read back from other.
    if (this == &other) return *this;
    release();
    value = other.value;
    ++value->referenceCount;
    current = value->textures[TEX_BASE];
    // Set directly as well, since setEffect(IE_NONE) changes nothing when the value has no
    // picture.
    effect = IE_NONE;
    setEffect(IE_NONE);
    return *this;
}

aImage::~aImage() { release(); }

// Drops this handle's share; the last share deletes the value. The handle is left empty, so
// callers other than the destructor must give it a value right after.
void aImage::release() {
    if (value == nullptr) return;
    if (--value->referenceCount == 0) delete value;
    value = nullptr;
    current = nullptr;
}

void aImage::clear() {
    // A value without a base texture is kept, so load or create after a failure refill that same
    // value.
    if (!value->hasBase()) return;
    release();
    value = new ImageValue;
    current = value->textures[TEX_BASE];
    effect = IE_NONE;
}

bool aImage::load(const std::string& file, D3DFORMAT format16, D3DFORMAT format32) {
    clear();
    value->fileName = file;
    value->format16 = format16;
    value->format32 = format32;
    value->load();
    // False when the file gave no texture, because IE_NONE needs a base texture.
    return setEffect(IE_NONE);
}

bool aImage::create(uint32_t width, uint32_t height) {
    clear();
    // The empty name sends load down its blank-texture path.
    value->fileName.clear();
    value->format16 = D3DFMT_A8R8G8B8;
    value->format32 = D3DFMT_A8R8G8B8;
    value->width = width;
    value->height = height;
    value->load();
    return setEffect(IE_NONE);
}

// Blur and bloom share one parameter slot (IE_BLOOM) and one blurred texture. Parameters are
// created on first use, and each new slot appends its effect to `effects` once. Without a
// BloomParam the blur is not rebuilt, so IE_BLUR shows whatever blur texture exists, possibly
// none.
bool aImage::setEffect(IMAGEEFFECTS which, EffectParamInterface* parameters) {
    switch (which) {
        case IE_NONE:
            if (!value->hasBase()) return false;
            current = value->textures[TEX_BASE];
            effect = IE_NONE;
            return true;
        case IE_BLUR:
        case IE_BLOOM: {
            if (value->parameters[IE_BLOOM] == nullptr) {
                value->parameters[IE_BLOOM] = new BloomParam;
                value->effects.push_back(which);
            }
            if (auto* given = dynamic_cast<BloomParam*>(parameters)) {
                auto* stored = static_cast<BloomParam*>(value->parameters[IE_BLOOM]);
                // A blur keeps the stored intensity; only a bloom changes it.
                if (which == IE_BLOOM) stored->value = given->value;
                stored->radius = given->radius;
                value->createBlur(given->radius);
            }
            // A bloom shows the base as `current`; its glow is taken from TEX_BLUR at draw time.
            current = value->textures[which == IE_BLUR ? TEX_BLUR : TEX_BASE];
            effect = which;
            return true;
        }
        case IE_GRAYSCALE: {
            if (value->parameters[IE_GRAYSCALE] == nullptr) {
                value->parameters[IE_GRAYSCALE] = new GrayScaleParam;
                value->effects.push_back(which);
            }
            auto* given = dynamic_cast<GrayScaleParam*>(parameters);
            // Without parameters, grey is made as a separate copy.
            const bool inPlace = given != nullptr && given->inPlace;
            value->createGrayScale(inPlace);
            current = value->textures[inPlace ? TEX_BASE : TEX_GRAY];
            effect = which;
            return true;
        }
    }
    // A value outside the enum is only recorded; `current` keeps its texture.
    effect = which;
    return true;
}

namespace {

// Draws one rectangle of the sprite batch through the graph server's cover
// (aGraphServer::drawUncovered): the box is where the batch puts it, of
// `width` x `height` texels `scale` times at `position` in whole pixels,
// turned about `pivot` (from its top-left corner) by `rotation`: a turned
// one is boxed by the circle its corners move on.
template <class Draw>
HRESULT drawSprite(aGraphServer& graph, const D3DXVECTOR2& position, float width, float height,
                   const D3DXVECTOR2& scale, const D3DXVECTOR2& pivot, float rotation, Draw&& draw) {
    const float x = std::trunc(position.x), y = std::trunc(position.y);
    // A negative scale flips the box, so min/max order its corners: x = 10 with w = -30 covers
    // -20..10.
    const float w = std::trunc(scale.x * width), h = std::trunc(scale.y * height);
    if (rotation == 0.0f)
        return graph.drawUncovered(std::min(x, x + w), std::min(y, y + h), std::max(x, x + w), std::max(y, y + h),
                                   draw);
    const float px = x + pivot.x, py = y + pivot.y;
    // The farthest corner's distance from the pivot plus one pixel: a 40x30 box pivoted at (20,
    // 15) has every corner 25 away, so the cover is a 52x52 square.
    const float reach = std::max({std::hypot(pivot.x, pivot.y), std::hypot(w - pivot.x, pivot.y),
                                  std::hypot(w - pivot.x, h - pivot.y), std::hypot(pivot.x, h - pivot.y)}) +
                        1.0f;
    return graph.drawUncovered(px - reach, py - reach, px + reach, py + reach, draw);
}

}  // namespace

bool aImage::isOpaque() const {
    // Any effect, or a grey copy made in place, rules it out, as does a texture not known to be
    // opaque.
    return value != nullptr && value->hasBase() && effect == IE_NONE && current == value->textures[TEX_BASE] &&
           current->texture->isOpaque();
}

HRESULT aImage::draw(short x, short y, uint32_t colour, const D3DXVECTOR2* scale, float rotation,
                     const D3DXVECTOR2* centre) {
    return drawf(D3DXVECTOR2(x, y), colour, scale, rotation, centre);
}

HRESULT aImage::drawf(float x, float y, uint32_t colour, const D3DXVECTOR2* scale, float rotation,
                      const D3DXVECTOR2* centre) {
    return drawf(D3DXVECTOR2(x, y), colour, scale, rotation, centre);
}

HRESULT aImage::drawf(const D3DXVECTOR2& position, uint32_t colour, const D3DXVECTOR2* scale, float rotation,
                      const D3DXVECTOR2* centre) {
    // The source rectangle covers the texture's full size.
    const aRect whole(0, 0, current != nullptr ? current->textureWidth : 0,
                      current != nullptr ? current->textureHeight : 0);
    return drawRectfInt(position, whole, colour, scale, rotation, centre, false);
}

HRESULT aImage::drawRect(short x, short y, const aRect& part, uint32_t colour, const D3DXVECTOR2* scale, float rotation,
                         const D3DXVECTOR2* centre) {
    return drawRectfInt(D3DXVECTOR2(x, y), part, colour, scale, rotation, centre, true);
}

HRESULT aImage::drawRectf(float x, float y, const aRect& part, uint32_t colour, const D3DXVECTOR2* scale,
                          float rotation, const D3DXVECTOR2* centre) {
    return drawRectfInt(D3DXVECTOR2(x, y), part, colour, scale, rotation, centre, true);
}

HRESULT aImage::drawRectf(const D3DXVECTOR2& position, const aRect& part, uint32_t colour, const D3DXVECTOR2* scale,
                          float rotation, const D3DXVECTOR2* centre) {
    return drawRectfInt(position, part, colour, scale, rotation, centre, true);
}

HRESULT aImage::drawRectfInt(const D3DXVECTOR2& position, const aRect& part, uint32_t colour, const D3DXVECTOR2* scale,
                             float rotation, const D3DXVECTOR2* centre, bool isPart) {
    aGraphServer* graph = graphServer();
    // An effect whose copy could not be made draws nothing.
    if (graph == nullptr || graph->getSprite() == nullptr || !value->hasBase() || current == nullptr ||
        current->texture == nullptr || part.w == 0 || part.h == 0)
        return -1;
    ID3DXSprite* sprite = graph->getSprite();

    // Each channel is scaled by the server's gamma for it: red 0x80 with gamma 128 gives
    // 128*128/255 = 64.
    const uint32_t a = ((colour >> 24) & 0xFF) * static_cast<uint32_t>(graph->getGammaAlpha()) / 255;
    const uint32_t r = ((colour >> 16) & 0xFF) * static_cast<uint32_t>(graph->getGammaRed()) / 255;
    const uint32_t g = ((colour >> 8) & 0xFF) * static_cast<uint32_t>(graph->getGammaGreen()) / 255;
    const uint32_t b = (colour & 0xFF) * static_cast<uint32_t>(graph->getGammaBlue()) / 255;
    const uint32_t tint = ((a & 0xFF) << 24) | ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
    const D3DXVECTOR2 s = scale != nullptr ? *scale : D3DXVECTOR2(1, 1);

    auto drawPicture = [&]() {
        const RECT source{part.x, part.y, part.x + part.w, part.y + part.h};
        // A given centre is in unscaled pixels and is scaled here; the default is the middle of
        // the scaled part.
        const D3DXVECTOR2 pivot = centre != nullptr ? D3DXVECTOR2(centre->x * s.x, centre->y * s.y)
                                                    : D3DXVECTOR2(s.x * part.w / 2, s.y * part.h / 2);
        return drawSprite(
            *graph, position, static_cast<float>(part.w), static_cast<float>(part.h), s, pivot, rotation,
            [&] { return sprite->Draw(current->texture, &source, &s, &pivot, rotation, &position, tint); });
    };

    const ImageTexture* blur = value->textures[TEX_BLUR];
    const auto* bloom = static_cast<const BloomParam*>(value->parameters[IE_BLOOM]);
    // A bloom without its blurred copy (radius 0, or no picture to blur)
    // shows the picture alone.
    if (effect != IE_BLOOM || bloom == nullptr || blur->texture == nullptr) {
        // A large opaque picture drawn as it is (alpha 255 in every texel and
        // in the tint, blended by alpha) replaces what lies beneath it: drawn
        // without blending its pixels are the same, and the rasteriser reads
        // none of the screen's. Small ones are not worth the state changes.
        constexpr float kUnblendedPixels = 128.0f * 128.0f;
        IDirect3DDevice8* device = graph->getDevice();
        // 16384 scaled pixels is a 128x128 area: a 200x100 part at scale 1 covers 20000 and
        // qualifies.
        if (device != nullptr && (tint >> 24) == 0xFF && graph->getBlendMode() == 0 &&
            std::fabs(s.x * part.w * s.y * part.h) >= kUnblendedPixels && isOpaque()) {
            device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
            const HRESULT result = drawPicture();
            // Blending is turned back on at once, so later draws blend as usual.
            device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
            return result;
        }
        return drawPicture();
    }

    const auto radius = static_cast<float>(bloom->radius);
    // Bloom intensity times the gamma-scaled alpha, truncated: 0.5 with alpha 255 gives 127. The
    // glow keeps the tint's colour.
    const uint32_t glowAlpha = static_cast<uint32_t>(static_cast<int64_t>(bloom->value * static_cast<float>(a))) & 0xFF;
    const uint32_t glow = (glowAlpha << 24) | (tint & 0x00FFFFFF);
    RECT glowSource;
    D3DXVECTOR2 glowPosition = position;
    D3DXVECTOR2 glowCentre;
    if (isPart) {
        // The same area in the padded blur texture lies radius further in: part (10, 10, 20x20) at
        // radius 4 reads 14..34; the glow stays the part's size.
        glowSource = RECT{part.x + static_cast<int32_t>(bloom->radius), part.y + static_cast<int32_t>(bloom->radius),
                          part.x + part.w + static_cast<int32_t>(bloom->radius),
                          part.y + part.h + static_cast<int32_t>(bloom->radius)};
        glowCentre = centre != nullptr ? D3DXVECTOR2(centre->x * s.x, centre->y * s.y)
                                       : D3DXVECTOR2(s.x * part.w / 2, s.y * part.h / 2);
    } else {
        glowSource = RECT{0, 0, blur->textureWidth, blur->textureHeight};
        // The whole blur texture is moved radius*scale up and left, and the pivot moved by radius,
        // so both the padding and the rotation centre line up with the picture.
        glowPosition = position - D3DXVECTOR2(s.x * radius, s.y * radius);
        glowCentre = centre != nullptr ? D3DXVECTOR2((radius + centre->x) * s.x, (radius + centre->y) * s.y)
                                       : D3DXVECTOR2(s.x * blur->textureWidth / 2, s.y * blur->textureHeight / 2);
    }
    const auto drawGlow = [&] {
        return drawSprite(
            *graph, glowPosition, static_cast<float>(glowSource.right - glowSource.left),
            static_cast<float>(glowSource.bottom - glowSource.top), s, glowCentre, rotation,
            [&] { return sprite->Draw(blur->texture, &glowSource, &s, &glowCentre, rotation, &glowPosition, glow); });
    };
    // Glow under in the current blend mode, then the picture, then glow again in blend mode 1, and
    // the caller's mode is restored. Only the picture's result is returned.
    const int saved = graph->getBlendMode();
    drawGlow();
    const HRESULT result = drawPicture();
    graph->setBlendMode(1);
    drawGlow();
    graph->setBlendMode(saved);
    return result;
}

// A8R8G8B8 for any image with a value, whatever formats were asked for at load.
D3DFORMAT aImage::getTextureFormat() const { return value != nullptr ? D3DFMT_A8R8G8B8 : D3DFMT_UNKNOWN; }

// Locks the base texture whatever effect is shown; with an area, pixels points at its top-left
// texel. pitch is bytes / 4. A successful lock must be paired with unlock.
bool aImage::lock(LockInfo& out, aRect* area, bool readOnly) {
    if (value == nullptr) {
        a_log("Image format != A8R8G8B8, lock failed!");
        return false;
    }
    IDirect3DTexture8* base = value->textures[TEX_BASE]->texture;
    D3DLOCKED_RECT locked{};
    RECT corner{};
    if (area != nullptr) corner = RECT{area->x, area->y, area->x + area->w, area->y + area->h};
    if (base == nullptr ||
        base->LockRect(0, &locked, area != nullptr ? &corner : nullptr, readOnly ? D3DLOCK_READONLY : 0) < 0) {
        a_log("Image lock failed!");
        return false;
    }
    out.pixels = static_cast<uint32_t*>(locked.pBits);
    out.pitch = static_cast<unsigned>(locked.Pitch) / 4;
    return true;
}

void aImage::unlock(bool opaque) {
    if (value == nullptr || value->textures[TEX_BASE]->texture == nullptr) return;
    IDirect3DTexture8* base = value->textures[TEX_BASE]->texture;
    base->UnlockRect(0);
    // Opaque marking lets isOpaque and the unblended draw path accept this texture.
    if (opaque) base->markOpaque();
}

uint32_t aImage::getColorAt(int x, int y) {
    if (value == nullptr || !value->hasBase()) return 0;
    const ImageTexture& base = *value->textures[TEX_BASE];
    // Bounds are the picture's size, not the texture's.
    if (x < 0 || y < 0 || x >= base.width || y >= base.height) return 0;
    LockInfo info;
    // A read-only lock; 0 on failure, the same value as a transparent black pixel.
    if (!lock(info, nullptr, true)) return 0;
    const uint32_t colour = info.pixels[static_cast<size_t>(y) * info.pitch + static_cast<size_t>(x)];
    unlock();
    return colour;
}

// Size of the texture shown: a blur is 2 * radius wider and taller than the picture.
uint16_t aImage::getWidth() const { return current != nullptr ? current->width : 0; }

uint16_t aImage::getHeight() const { return current != nullptr ? current->height : 0; }
