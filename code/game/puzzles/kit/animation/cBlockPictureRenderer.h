#pragma once

#include <cstdint>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "game/puzzles/kit/common/cReSizeAndZoomAdapter.h"
#include "vorn/gfx/aImage.h"
#include "vorn/kernel/aRect.h"

class cItemsLoader;
class SaveReader;
class SaveWriter;

// Paint to reveal: the player rubs a tool over an area of the room with the
// left button held, and a hidden picture comes up under the strokes. The
// canvas covers the rubbing area and starts fully transparent; every stamp
// of the rectangular brush raises the alpha of the pixels under it, in the
// hidden picture's colours where the brush is over the picture and in a
// flat colour elsewhere, and counts the alpha raised over the picture so
// that the room can tell when enough of it shows.
//
// Points are in room picture coordinates; the room's adapter turns the
// mouse into them and the canvas back onto the screen. The canvas is kept
// in memory and sent to its texture once a frame, only from the first row
// that changed.
class cBlockPictureRenderer {
public:
    // The saved state. Its alpha bytes are one a canvas pixel, row by row.
    struct Record {
        int32_t penX = -1;
        int32_t penY = -1;
        aRect pictureAndBrush{0, 0, 0, 0};
        aRect canvas{0, 0, 0, 0};
        uint32_t colour = 0;
        float strength = 0;
        float revealed = 0;
        uint8_t maxAlpha = 0;
        std::vector<uint8_t> alpha;
    };
    // False, with the reader failed, when it is cut short (too few alpha
    // bytes among them) or the strength or revealed amount is no finite
    // number, or the amount is negative.
    static bool ReadRecord(SaveReader& in, Record& record);

    explicit cBlockPictureRenderer(const cReSizeAndZoomAdapter& adapter) : m_adapter(adapter) {}

    // The canvas covers `rect` from now on; transparent until Reset lays
    // the picture into it.
    void CreateImage(const aRect& rect);
    // The picture (not owned, read here once) and where its top-left corner
    // lies, truncated toward zero to 16 bits; the brush; the flat colour
    // (its alpha byte is not used); the highest alpha a pixel reaches; the
    // alpha a stamp adds, as a fraction of 255 per second.
    void Init(aImage* picture, const D3DXVECTOR2& picturePosition, uint16_t brushWidth, uint16_t brushHeight,
              uint32_t colour, uint8_t maxAlpha, float strength);
    // Pen up, nothing revealed, the canvas transparent with the picture's
    // colours laid in where it lies.
    void Reset();
    void PenUp() { m_penX = m_penY = -1; }
    // The painting step of a frame: while the left button is held, a stamp
    // every half pixel from the last point to the mouse (one of twice the
    // strength when the pen was up); the pen goes up with the button. True
    // when anything was stamped.
    bool Update(float dt);
    // One stamp at a room point with the time factor k: the alpha step is
    // strength x k x 255 held to 0..255.
    void DrawRect(int x, int y, float k);
    // The canvas at its place on the screen, at the room's zoom.
    void Render();

    // The alpha raised over the picture, each rise counted twice.
    double GetImageAlpha() const { return static_cast<double>(m_revealed); }
    // The amount when every picture pixel stands at the maximum alpha.
    uint64_t GetMaxImageAlpha() const {
        return uint64_t{m_maxAlpha} * m_pictureWidth * m_pictureHeight;
    }

    // The alpha the canvas shows over the hidden picture's pixels, summed,
    // and that sum with every one of them at the maximum alpha: what
    // rubbing the whole canvas shows of the picture.
    uint64_t GetShownPictureAlpha() const;
    uint64_t GetMaxShownPictureAlpha() const;

    void SaveSelf(SaveWriter& out) const;
    // ReadRecord, then TakeRecord: false, the reader failed and nothing
    // changed, when either refuses the record.
    bool LoadSelf(SaveReader& in);
    // Whether a record read by ReadRecord is for the canvas built: its
    // canvas, its picture's place and its brush are the ones built and its
    // pen is up or down within a canvas's size of the canvas.
    bool Accepts(const Record& record) const;
    // LoadSelf's second step, for an owner that reads its whole record
    // first: false, with the reader failed and nothing changed, when
    // Accepts refuses the record. Each pixel gets its alpha and keeps the
    // colour Reset laid. The canvas names no items: the loader is not used.
    bool TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in);
    // Takes a record Accepts accepted, unchecked.
    void TakeRecord(const Record& record);

    const aRect& GetCanvasRect() const { return m_canvasRect; }
    const aRect& GetPictureAndBrush() const { return m_pictureAndBrush; }
    // A canvas pixel (0xAARRGGBB) at a point relative to the canvas; 0
    // outside it.
    uint32_t GetPixel(int x, int y) const;
    int GetPenX() const { return m_penX; }
    int GetPenY() const { return m_penY; }
    uint8_t GetMaxAlpha() const { return m_maxAlpha; }
    aImage& GetCanvas() { return m_canvas; }

private:
    void Flush();

    cReSizeAndZoomAdapter m_adapter;
    aImage* m_picture = nullptr;
    std::vector<uint32_t> m_picturePixels;
    uint16_t m_pictureWidth = 0;
    uint16_t m_pictureHeight = 0;
    aImage m_canvas;
    std::vector<uint32_t> m_pixels;
    // Rows changed since the canvas last went to its texture; none when
    // the first is past the last.
    int m_dirtyFrom = 0;
    int m_dirtyTo = -1;
    int m_penX = -1;
    int m_penY = -1;
    aRect m_pictureAndBrush{0, 0, 0, 0};
    aRect m_canvasRect{0, 0, 0, 0};
    uint32_t m_colour = 0;
    float m_strength = 0;
    // Summed exactly: a float stops growing by small steps past 2^24.
    uint64_t m_revealed = 0;
    uint8_t m_maxAlpha = 0;
};
