/*
 * Reveals a hidden picture as the player rubs the canvas. Setup runs CreateImage for the canvas
 * area, then Init, which copies the picture's pixels into memory, then Reset, which lays them into
 * the canvas at zero alpha. Loading depends on that order, because a record restores only the
 * alpha. Each frame Update turns the mouse into room points and stamps the brush along the stroke
 * through DrawRect, which raises alpha, adds to the revealed count and widens the range of dirty
 * rows. Flush copies those rows to the texture, and Render flushes, then draws at the room's zoom.
 */
#include "game/puzzles/kit/animation/cBlockPictureRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "vorn/input/aInputServer.h"

namespace {

// The largest revealed amount a record may carry: far above any picture's
// (255 x 2 x 65535 x 65535), far below where a float stops being a count.
constexpr float kMaxRevealed = 1e18f;

// The range is half-open: a point on the right or bottom edge is outside.
bool inside(int x, int y, int left, int top, int width, int height) {
    return x >= left && y >= top && x < left + width && y < top + height;
}

}  // namespace

void cBlockPictureRenderer::CreateImage(const aRect& rect) {
    m_canvasRect = rect;
    // Every pixel starts as 0, fully transparent. The texture is made only for a non-empty
    // rectangle, and all rows are marked dirty for the first flush.
    m_pixels.assign(static_cast<size_t>(rect.w) * rect.h, 0);
    if (rect.w > 0 && rect.h > 0) m_canvas.create(rect.w, rect.h);
    m_dirtyFrom = 0;
    m_dirtyTo = static_cast<int>(rect.h) - 1;
}

void cBlockPictureRenderer::Init(aImage* picture, const D3DXVECTOR2& picturePosition, uint16_t brushWidth,
                                 uint16_t brushHeight, uint32_t colour, uint8_t maxAlpha, float strength) {
    m_picture = picture;
    m_pictureWidth = m_pictureHeight = 0;
    m_picturePixels.clear();
    aImage::LockInfo lock;
    // With no picture, or when the lock fails, the width and height stay 0. Stamps then paint only
    // the flat colour, and the picture's maximum is 0.
    if (picture != nullptr && picture->getWidth() > 0 && picture->getHeight() > 0 && picture->lock(lock, nullptr, true)) {
        m_pictureWidth = picture->getWidth();
        m_pictureHeight = picture->getHeight();
        m_picturePixels.resize(static_cast<size_t>(m_pictureWidth) * m_pictureHeight);
        // Rows are copied one at a time, stepping the source by the lock's pitch rather than by
        // the width.
        for (size_t row = 0; row < m_pictureHeight; ++row)
            std::memcpy(&m_picturePixels[row * m_pictureWidth], lock.pixels + row * lock.pitch,
                        m_pictureWidth * sizeof(uint32_t));
        picture->unlock();
    }
    // The corner is truncated toward zero before it is cut to 16 bits: (12.7, -3.5) becomes (12,
    // -3).
    m_pictureAndBrush = aRect(static_cast<short>(static_cast<int>(picturePosition.x)),
                              static_cast<short>(static_cast<int>(picturePosition.y)), brushWidth, brushHeight);
    m_colour = colour;
    m_maxAlpha = maxAlpha;
    m_strength = strength;
}

void cBlockPictureRenderer::Reset() {
    PenUp();
    m_revealed = 0;
    // The whole canvas first takes the flat colour at alpha 0; then the picture's pixels go over
    // it wherever the picture lies inside the canvas.
    std::fill(m_pixels.begin(), m_pixels.end(), SETA(m_colour, 0));
    const int dx = m_pictureAndBrush.x - m_canvasRect.x;
    const int dy = m_pictureAndBrush.y - m_canvasRect.y;
    // Picture pixel (px, py) lands at canvas (px + dx, py + dy). A canvas at (100, 50) and a
    // picture at (120, 60) put the picture's corner at canvas (20, 10); pixels outside the canvas
    // are skipped.
    for (int py = 0; py < m_pictureHeight; ++py) {
        const int cy = py + dy;
        if (cy < 0 || cy >= m_canvasRect.h) continue;
        for (int px = 0; px < m_pictureWidth; ++px) {
            const int cx = px + dx;
            if (cx < 0 || cx >= m_canvasRect.w) continue;
            m_pixels[static_cast<size_t>(cy) * m_canvasRect.w + static_cast<size_t>(cx)] =
                SETA(m_picturePixels[static_cast<size_t>(py) * m_pictureWidth + static_cast<size_t>(px)], 0);
        }
    }
    m_dirtyFrom = 0;
    m_dirtyTo = static_cast<int>(m_canvasRect.h) - 1;
    Flush();
}

void cBlockPictureRenderer::DrawRect(int x, int y, float k) {
    // A long frame must not wrap round to a small step, nor a huge one
    // leave the integers.
    const float raw = m_strength * k * 255.0f;
    // A step below 1 truncates to 0. Strength 0.5 with k 0.016 gives 2.04, a step of 2, while k
    // 0.005 gives 0.64 and adds nothing.
    const unsigned step = raw >= 255.0f ? 255u : (raw >= 1.0f ? static_cast<unsigned>(raw) : 0u);
    const int canvasX = m_canvasRect.x;
    const int canvasY = m_canvasRect.y;
    const int canvasW = m_canvasRect.w;
    const int canvasH = m_canvasRect.h;
    const int brushW = m_pictureAndBrush.w;
    const int pictureX = m_pictureAndBrush.x;
    const int pictureY = m_pictureAndBrush.y;
    const unsigned maxAlpha = m_maxAlpha;
    // Painting stops at the first row that lies outside the canvas, and each row's width is
    // clipped at the canvas's right edge.
    for (int r = 0; r < m_pictureAndBrush.h && inside(x, y + r, canvasX, canvasY, canvasW, canvasH); ++r) {
        const int row = y + r - canvasY;
        const int column = x - canvasX;
        uint32_t* line = &m_pixels[static_cast<size_t>(row) * canvasW];
        const int width = std::min(brushW, canvasW - column);
        // First the whole brush row takes the flat colour, with its alpha raised by the step and
        // held at the maximum.
        for (int i = 0; i < width; ++i) {
            uint32_t& pixel = line[column + i];
            const unsigned alpha = std::min((pixel >> 24) + step, maxAlpha);
            pixel = SETA(m_colour, static_cast<uint8_t>(alpha));
        }
        // Where the row's start lies over the picture, the pixels up to the picture's right edge
        // take the picture's colours instead. Every rise in their alpha is added to the revealed
        // count.
        if (inside(x, y + r, pictureX, pictureY, m_pictureWidth, m_pictureHeight)) {
            const uint32_t* picture =
                &m_picturePixels[static_cast<size_t>(y + r - pictureY) * m_pictureWidth + static_cast<size_t>(x - pictureX)];
            const int over = std::min(width, static_cast<int>(m_pictureWidth) - (x - pictureX));
            for (int i = 0; i < over; ++i) {
                uint32_t& pixel = line[column + i];
                const unsigned before = pixel >> 24;
                const unsigned alpha = std::min(before + step, maxAlpha);
                m_revealed += 2u * (alpha - before);
                pixel = SETA(picture[i], static_cast<uint8_t>(alpha));
            }
        }
        // The dirty range widens to cover each row painted, ready for the next Flush.
        m_dirtyFrom = std::min(m_dirtyFrom, row);
        m_dirtyTo = std::max(m_dirtyTo, row);
    }
}

bool cBlockPictureRenderer::Update(float dt) {
    const aInputServer* input = aInputServer::GetInstance();
    if (input == nullptr) return false;
    bool painted = false;
    if (input->isMouseButtonPressed(0)) {
        int mx = 0;
        int my = 0;
        input->getMouseCursorPos(mx, my);
        const D3DXVECTOR2 at = m_adapter.FromScreen(D3DXVECTOR2(static_cast<float>(mx), static_cast<float>(my)));
        // A point far off the room is no point of the canvas.
        const int px = static_cast<int>(std::clamp(at.x, -1.0e6f, 1.0e6f));
        const int py = static_cast<int>(std::clamp(at.y, -1.0e6f, 1.0e6f));
        if (m_penX != -1 && m_penY != -1) {
            const float qx = static_cast<float>(m_penX);
            const float qy = static_cast<float>(m_penY);
            const float ex = static_cast<float>(px);
            const float ey = static_cast<float>(py);
            // Example: with the pen at (10, 10) and the mouse at (12, 10), the walk stamps at
            // 10.5, 11, 11.5 and 12, truncated to columns 10, 11, 11 and 12. It stops at 12.5,
            // where the distance left no longer shrinks. Testing !(left < distance) also stops the
            // walk on a NaN.
            float distance = std::hypot(ex - qx, ey - qy);
            if (distance > 0) {
                const float ux = (ex - qx) / distance;
                const float uy = (ey - qy) / distance;
                float wx = qx;
                float wy = qy;
                for (;;) {
                    wx += 0.5f * ux;
                    wy += 0.5f * uy;
                    const float left = std::hypot(ex - wx, ey - wy);
                    if (!(left < distance)) break;
                    distance = left;
                    // Every stamp of a stroke uses the whole dt, so a longer stroke in one frame
                    // raises more alpha.
                    DrawRect(static_cast<int>(wx), static_cast<int>(wy), dt);
                    painted = true;
                }
            }
        } else {
            DrawRect(px, py, 2 * dt);
            painted = true;
        }
        m_penX = px;
        m_penY = py;
    }
    // The pen goes up after this frame's painting, so the next press starts a new stroke instead
    // of drawing a line from the old point.
    if (input->isMouseButtonUpNow(0)) PenUp();
    if (painted) Flush();
    return painted;
}

void cBlockPictureRenderer::Flush() {
    // An empty dirty range or a zero-sized canvas has nothing to send; either way the range is set
    // back to empty.
    if (m_dirtyFrom > m_dirtyTo || m_canvasRect.w == 0 || m_canvasRect.h == 0) {
        m_dirtyFrom = 0;
        m_dirtyTo = -1;
        return;
    }
    // Only the dirty rows are locked, and each row is copied to a place counted from the first of
    // them.
    aRect rows(0, static_cast<short>(m_dirtyFrom), m_canvasRect.w, static_cast<unsigned short>(m_dirtyTo - m_dirtyFrom + 1));
    aImage::LockInfo lock;
    if (m_canvas.lock(lock, &rows)) {
        for (int row = m_dirtyFrom; row <= m_dirtyTo; ++row)
            std::memcpy(lock.pixels + static_cast<size_t>(row - m_dirtyFrom) * lock.pitch,
                        &m_pixels[static_cast<size_t>(row) * m_canvasRect.w], m_canvasRect.w * sizeof(uint32_t));
        m_canvas.unlock();
    }
    m_dirtyFrom = 0;
    m_dirtyTo = -1;
}

void cBlockPictureRenderer::Render() {
    if (m_canvasRect.w == 0 || m_canvasRect.h == 0) return;
    // Flushing here puts any change not yet sent onto the texture before it is drawn.
    Flush();
    const D3DXVECTOR2 at =
        m_adapter.ToScreen(D3DXVECTOR2(static_cast<float>(m_canvasRect.x), static_cast<float>(m_canvasRect.y)));
    const D3DXVECTOR2 zoom = m_adapter.GetZoom();
    m_canvas.drawf(at, 0xFFFFFFFF, &zoom);
}

uint32_t cBlockPictureRenderer::GetPixel(int x, int y) const {
    if (!inside(x, y, 0, 0, m_canvasRect.w, m_canvasRect.h)) return 0;
    return m_pixels[static_cast<size_t>(y) * m_canvasRect.w + static_cast<size_t>(x)];
}

namespace {

// The canvas columns (rows) that lie over the picture: [from, to).
void overlap(int canvasAt, int canvasSize, int pictureAt, int pictureSize, int& from, int& to) {
    // Example: a canvas at x 100 that is 200 wide and a picture at x 120 that is 50 wide give from
    // 20 and to 70. A picture off the canvas gives a to at or below from, an empty range.
    from = std::max(0, pictureAt - canvasAt);
    to = std::min(canvasSize, pictureAt + pictureSize - canvasAt);
}

}  // namespace

uint64_t cBlockPictureRenderer::GetShownPictureAlpha() const {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    overlap(m_canvasRect.x, m_canvasRect.w, m_pictureAndBrush.x, m_pictureWidth, x0, x1);
    overlap(m_canvasRect.y, m_canvasRect.h, m_pictureAndBrush.y, m_pictureHeight, y0, y1);
    uint64_t sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) sum += m_pixels[static_cast<size_t>(y) * m_canvasRect.w + static_cast<size_t>(x)] >> 24;
    return sum;
}

uint64_t cBlockPictureRenderer::GetMaxShownPictureAlpha() const {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    overlap(m_canvasRect.x, m_canvasRect.w, m_pictureAndBrush.x, m_pictureWidth, x0, x1);
    overlap(m_canvasRect.y, m_canvasRect.h, m_pictureAndBrush.y, m_pictureHeight, y0, y1);
    // This check keeps a negative width from being cast to a huge unsigned count.
    if (x1 <= x0 || y1 <= y0) return 0;
    return uint64_t{m_maxAlpha} * static_cast<uint64_t>(x1 - x0) * static_cast<uint64_t>(y1 - y0);
}

// ---- the record

void cBlockPictureRenderer::SaveSelf(SaveWriter& out) const {
    PutValue(out, m_penX);
    PutValue(out, m_penY);
    PutValue(out, m_pictureAndBrush);
    PutValue(out, m_canvasRect);
    PutValue(out, m_colour);
    PutValue(out, m_strength);
    const float revealed = static_cast<float>(m_revealed);
    PutValue(out, revealed);
    PutValue(out, m_maxAlpha);
    // Only each pixel's alpha byte is stored, one byte a pixel in row order.
    std::vector<uint8_t> alpha(m_pixels.size());
    for (size_t i = 0; i < m_pixels.size(); ++i) alpha[i] = static_cast<uint8_t>(m_pixels[i] >> 24);
    out.putBytes(alpha.data(), alpha.size());
}

bool cBlockPictureRenderer::ReadRecord(SaveReader& in, Record& record) {
    Record read;
    if (!GetValue(in, read.penX) || !GetValue(in, read.penY) || !GetValue(in, read.pictureAndBrush) ||
        !GetValue(in, read.canvas) || !GetValue(in, read.colour) || !GetValue(in, read.strength) ||
        !GetValue(in, read.revealed) || !GetValue(in, read.maxAlpha))
        return false;
    if (!std::isfinite(read.strength) || !std::isfinite(read.revealed) || read.revealed < 0 ||
        read.revealed > kMaxRevealed) {
        in.fail("the paint canvas's strength or revealed amount is no count");
        return false;
    }
    // The byte count is checked against what the reader still holds before any memory is set
    // aside, so a corrupt canvas size fails here instead of making a huge allocation.
    const size_t count = static_cast<size_t>(read.canvas.w) * read.canvas.h;
    if (in.remaining() < count) {
        in.fail("the paint canvas's alpha bytes are cut short");
        return false;
    }
    read.alpha.resize(count);
    if (count > 0 && !in.getBytes(read.alpha.data(), count)) return false;
    record = std::move(read);
    return true;
}

bool cBlockPictureRenderer::Accepts(const Record& record) const {
    const auto same = [](const aRect& a, const aRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; };
    // The next stroke runs from the pen to the mouse a stamp every half
    // pixel: a pen far off would stamp for ever. Where the mouse can rub
    // lies within a canvas's size around it.
    const int w = m_canvasRect.w;
    const int h = m_canvasRect.h;
    const bool penUp = record.penX == -1 || record.penY == -1;
    // Example: a canvas at x 100 that is 200 wide accepts a pen x from -100 up to 499.
    const bool penNear = record.penX >= m_canvasRect.x - w && record.penX < m_canvasRect.x + 2 * w &&
                         record.penY >= m_canvasRect.y - h && record.penY < m_canvasRect.y + 2 * h;
    return same(record.canvas, m_canvasRect) && record.alpha.size() == m_pixels.size() &&
           same(record.pictureAndBrush, m_pictureAndBrush) && (penUp || penNear);
}

bool cBlockPictureRenderer::LoadSelf(SaveReader& in) {
    Record record;
    // TakeRecord does not use its loader, so one built on null is passed.
    return ReadRecord(in, record) && TakeRecord(record, cItemsLoader(nullptr), in);
}

bool cBlockPictureRenderer::TakeRecord(const Record& record, const cItemsLoader&, SaveReader& in) {
    if (!Accepts(record)) {
        in.fail("the paint canvas's rectangle, picture, brush or pen is not the one built");
        return false;
    }
    TakeRecord(record);
    return true;
}

void cBlockPictureRenderer::TakeRecord(const Record& record) {
    m_penX = record.penX;
    m_penY = record.penY;
    m_pictureAndBrush = record.pictureAndBrush;
    m_colour = record.colour;
    m_strength = record.strength;
    m_revealed = static_cast<uint64_t>(record.revealed);
    m_maxAlpha = record.maxAlpha;
    for (size_t i = 0; i < m_pixels.size(); ++i) m_pixels[i] = SETA(m_pixels[i], record.alpha[i]);
    // All rows are marked dirty so that the restored alpha reaches the texture.
    m_dirtyFrom = 0;
    m_dirtyTo = static_cast<int>(m_canvasRect.h) - 1;
    Flush();
}
