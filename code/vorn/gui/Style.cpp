#include "vorn/gui/Style.h"

#include <strings.h>

#include <algorithm>
#include <utility>

#include "device/D3DXVECTOR2.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gfx/aImage.h"
#include "vorn/gui/Context.h"
#include "vorn/gui/HelperFunctions.h"
#include "vorn/gui/Server.h"
#include "vorn/kernel/aLog.h"

namespace GUI {

namespace {

const char* const kPieceNames[Style::PIECE_COUNT] = {"TopLeft", "TopRight", "BottomLeft", "BottomRight", "Left",
                                                     "Top",     "Right",    "Bottom",     "Interior"};
const char* const kEdgeNames[4] = {"EdgeLeft", "EdgeTop", "EdgeRight", "EdgeBottom"};

// The edge (left, top, right, bottom) that an edge piece belongs to, -1 for
// the corners and the interior.
int edgeOf(int piece) {
    switch (piece) {
        case Style::LEFT: return 0;
        case Style::TOP: return 1;
        case Style::RIGHT: return 2;
        case Style::BOTTOM: return 3;
        default: return -1;
    }
}

}  // namespace

Style::Style() {
    for (aRect& piece : pieces) piece = aRect(0, 0, 0, 0);
    AddProperty("Image", &propImage);
    AddProperty("AutoSlice", &propAutoSlice);
    AddProperty("EdgeGlobal", &propEdgeGlobal);
    AddProperty("FillType", &propFillType);
    for (int i = 0; i < PIECE_COUNT; ++i) AddProperty(kPieceNames[i], &propPieces[i]);
    for (int i = 0; i < 4; ++i) AddProperty(kEdgeNames[i], &propEdges[i]);
}

int Style::StringToFillType(const char* text) {
    if (strcasecmp(text, "none") == 0) return TYPE_NONE;
    if (strcasecmp(text, "stretch") == 0) return TYPE_STRETCH;
    if (strcasecmp(text, "tile") == 0) return TYPE_TILE;
    return TYPE_INVALID;
}

void Style::EndFillProperties() {
    PropertySet::EndFillProperties();
    // Asked also when the script gave no image: the miss is logged.
    Server* server = Server::getSingletonPtr();
    image = server != nullptr ? server->GetImage(propImage.Get()) : nullptr;
    analysed = false;

    if (propEdgeGlobal.IsModified()) {
        const int type = StringToEdgeType(propEdgeGlobal.Get().c_str());
        if (type != TYPE_INVALID)
            std::fill(std::begin(edgeTypes), std::end(edgeTypes), type);
        else
            a_log("Style::MakeFromScript - invalid EdgeType = '%s'", propEdgeGlobal.Get().c_str());
    } else {
        // Each edge is read whether given or not; an edge not given is ""
        // and so invalid.
        for (int i = 0; i < 4; ++i) {
            const int type = StringToEdgeType(propEdges[i].Get().c_str());
            if (type != TYPE_INVALID)
                edgeTypes[i] = type;
            else
                a_log("Style::MakeFromScript - invalid %s = '%s'", kEdgeNames[i], propEdges[i].Get().c_str());
        }
    }

    const int fill = StringToFillType(propFillType.Get().c_str());
    if (fill != TYPE_INVALID)
        fillType = fill;
    else
        a_log("Style::MakeFromScript - invalid FillType = '%s'", propFillType.Get().c_str());

    if (!propAutoSlice.IsModified()) {
        for (int i = 0; i < PIECE_COUNT; ++i) {
            // A piece that is never drawn keeps its rectangle.
            if (i == INTERIOR && fillType == TYPE_NONE) continue;
            if (edgeOf(i) >= 0 && edgeTypes[edgeOf(i)] == TYPE_NONE) continue;
            propPieces[i].GetRect(pieces[i]);
        }
        return;
    }

    aRect area(0, 0, 0, 0);
    if (strcasecmp(propAutoSlice.Get().c_str(), "all") == 0) {
        // Without an image there is nothing to cut: every piece is empty.
        if (image != nullptr) area = aRect(0, 0, image->getWidth(), image->getHeight());
    } else {
        propAutoSlice.GetRect(area);
    }
    // A remainder of the division belongs to no piece.
    const int w3 = area.w / 3;
    const int h3 = area.h / 3;
    const Piece grid[3][3] = {{TOP_LEFT, TOP, TOP_RIGHT}, {LEFT, INTERIOR, RIGHT}, {BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            pieces[grid[row][column]] =
                aRect(static_cast<short>(area.x + column * w3), static_cast<short>(area.y + row * h3),
                      static_cast<unsigned short>(w3), static_cast<unsigned short>(h3));
}

bool Style::GetOpaqueRect(const aRect& rect, aRect& area) const {
    const aRect &tl = pieces[TOP_LEFT], &tr = pieces[TOP_RIGHT], &bl = pieces[BOTTOM_LEFT], &br = pieces[BOTTOM_RIGHT];
    const aRect &left = pieces[LEFT], &top = pieces[TOP], &right = pieces[RIGHT], &bottom = pieces[BOTTOM];
    // The nine pieces fill the rectangle without a gap only so.
    if (tl.w != left.w || bl.w != left.w || tr.w != right.w || br.w != right.w || tl.h != top.h || tr.h != top.h ||
        bl.h != bottom.h || br.h != bottom.h)
        return false;
    if (rect.w <= left.w + right.w || rect.h <= top.h + bottom.h) return false;
    const int m = OpaqueMargin();
    if (m < 0 || rect.w <= 2 * m || rect.h <= 2 * m) return false;
    area = aRect(static_cast<short>(rect.x + m), static_cast<short>(rect.y + m), static_cast<unsigned short>(rect.w - 2 * m),
                 static_cast<unsigned short>(rect.h - 2 * m));
    return true;
}

int Style::OpaqueMargin() const {
    Analyse();
    return margin;
}

void Style::Analyse() const {
    // Pixels this far inside the frame's opaque part are its own alone.
    constexpr int kOutsideEdge = 2;
    if (analysed && analysedImage == image) return;
    analysed = true;
    analysedImage = image;
    margin = -1;
    std::fill(std::begin(unseen), std::end(unseen), false);
    std::fill(std::begin(cornersOnly), std::end(cornersOnly), false);
    if (image == nullptr || image->GetImageValue() == nullptr || !image->GetImageValue()->hasBase() ||
        image->getEffect() != aImage::IE_NONE)
        return;
    const int width = image->getWidth(), height = image->getHeight();
    aImage::LockInfo info;
    if (!const_cast<aImage*>(image)->lock(info, nullptr, true)) return;
    // Whether every pixel of the box (cut to the picture) has that alpha.
    const auto all = [&](int x0, int y0, int x1, int y1, uint32_t alpha) {
        x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, width), y1 = std::min(y1, height);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if ((info.pixels[static_cast<size_t>(y) * info.pitch + static_cast<size_t>(x)] >> 24) != alpha)
                    return false;
        return true;
    };
    // Filtering may blend a drawn texel with the next one (stretched
    // pieces always do): a piece is unseen when it and the texels around
    // it are wholly transparent. Of one that is so but for the four texels
    // diagonally beside its corners only the corners can be seen.
    for (int i = 0; i < PIECE_COUNT; ++i) {
        const aRect& r = pieces[i];
        const int left = r.x, top = r.y, right = r.x + r.w, bottom = r.y + r.h;
        const bool clearWithin = r.w != 0 && r.h != 0 && all(left, top - 1, right, bottom + 1, 0) &&
                                 all(left - 1, top, left, bottom, 0) && all(right, top, right + 1, bottom, 0);
        const bool clearCorners = all(left - 1, top - 1, left, top, 0) && all(right, top - 1, right + 1, top, 0) &&
                                  all(left - 1, bottom, left, bottom + 1, 0) && all(right, bottom, right + 1, bottom + 1, 0);
        unseen[i] = clearWithin && clearCorners;
        cornersOnly[i] = clearWithin && !clearCorners;
    }

    bool drawsAll = fillType != TYPE_NONE;
    for (const int type : edgeTypes) drawsAll = drawsAll && type != TYPE_NONE;
    for (const aRect& piece : pieces) drawsAll = drawsAll && piece.w != 0 && piece.h != 0;
    if (drawsAll) {
        // Each piece with the sides it has on the frame's outside. Inside
        // the frame the texels next to a piece must be opaque too, and
        // along the outside the margin keeps a few pixels more, as a
        // close-up's cover does.
        struct Part {
            Piece piece;
            bool outLeft, outTop, outRight, outBottom;
        };
        const Part parts[] = {
            {TOP_LEFT, true, true, false, false},  {TOP_RIGHT, false, true, true, false},
            {BOTTOM_LEFT, true, false, false, true}, {BOTTOM_RIGHT, false, false, true, true},
            {LEFT, true, false, false, false},     {TOP, false, true, false, false},
            {RIGHT, false, false, true, false},    {BOTTOM, false, false, false, true},
            {INTERIOR, false, false, false, false},
        };
        int most = width;
        for (const Piece corner : {TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT})
            most = std::min({most, static_cast<int>(pieces[corner].w), static_cast<int>(pieces[corner].h)});
        for (int m = 0; m < most && margin < 0; ++m) {
            bool opaque = true;
            for (const Part& part : parts) {
                const aRect& r = pieces[part.piece];
                opaque = all(r.x + (part.outLeft ? m : -1), r.y + (part.outTop ? m : -1),
                             r.x + r.w - (part.outRight ? m : -1), r.y + r.h - (part.outBottom ? m : -1), 0xFF);
                if (!opaque) break;
            }
            if (opaque) margin = m + kOutsideEdge;
        }
    }
    const_cast<aImage*>(image)->unlock();
}

int Style::GetMinWidth() const {
    return std::max(pieces[TOP_LEFT].w + pieces[TOP_RIGHT].w, pieces[BOTTOM_LEFT].w + pieces[BOTTOM_RIGHT].w);
}

int Style::GetMinHeight() const {
    return std::max(pieces[TOP_LEFT].h + pieces[BOTTOM_LEFT].h, pieces[TOP_RIGHT].h + pieces[BOTTOM_RIGHT].h);
}

void Style::DrawPart(const aRect& piece, int type, const aRect& area, uint32_t colour, bool stretchX, bool stretchY) {
    // A piece of no size has nothing to stretch and would never advance a
    // tiling: it draws nothing.
    if (piece.w == 0 || piece.h == 0) return;
    if (type == TYPE_STRETCH) {
        const D3DXVECTOR2 scale(stretchX ? static_cast<float>(area.w) / piece.w : 1.0f,
                                stretchY ? static_cast<float>(area.h) / piece.h : 1.0f);
        image->drawRect(area.x, area.y, piece, colour, &scale, 0, nullptr);
    } else if (type == TYPE_TILE) {
        HelperFunctions::FillRectWithTexture(image, piece, area, colour);
    }
}

void Style::Render(const aRect* rect, uint32_t colour) {
    if (image == nullptr || rect == nullptr || (colour >> 24) == 0) return;
    // Blended by alpha or added by it, a transparent texel changes nothing:
    // a piece unseen throughout is left out.
    const aGraphServer* graph = Context::graphServer();
    const int blend = graph != nullptr ? graph->getBlendMode() : -1;
    const bool skipUnseen = blend == 0 || blend == 1;
    if (skipUnseen) Analyse();
    const auto drawn = [&](Piece piece) { return !(skipUnseen && unseen[piece]); };
    const int x = rect->x, y = rect->y, w = rect->w, h = rect->h;
    const aRect& tl = pieces[TOP_LEFT];
    const aRect& tr = pieces[TOP_RIGHT];
    const aRect& bl = pieces[BOTTOM_LEFT];
    const aRect& br = pieces[BOTTOM_RIGHT];
    const aRect& left = pieces[LEFT];
    const aRect& top = pieces[TOP];
    const aRect& right = pieces[RIGHT];
    const aRect& bottom = pieces[BOTTOM];
    const auto area = [](int ax, int ay, int aw, int ah) {
        return aRect(static_cast<short>(ax), static_cast<short>(ay), static_cast<unsigned short>(aw),
                     static_cast<unsigned short>(ah));
    };

    const int innerW = w - left.w - right.w;
    const int innerH = h - top.h - bottom.h;
    if (innerW > 0 && innerH > 0 && drawn(INTERIOR)) {
        const aRect inner = area(x + left.w, y + top.h, innerW, innerH);
        // Stretched, a texel reaches about its scale in pixels: beyond that
        // from the interior's corners only its own clear texels and the
        // clear ones beside its sides are sampled.
        const aRect& piece = pieces[INTERIOR];
        const int reachX = innerW / std::max<int>(piece.w, 1) + 3, reachY = innerH / std::max<int>(piece.h, 1) + 3;
        aGraphServer* clipped = Context::graphServer();
        if (skipUnseen && cornersOnly[INTERIOR] && fillType == TYPE_STRETCH && clipped != nullptr &&
            2 * reachX < innerW && 2 * reachY < innerH) {
            const aRect saved = clipped->getClipRegion();
            const int nearX = inner.x, nearY = inner.y;
            const int farX = nearX + innerW - reachX, farY = nearY + innerH - reachY;
            for (const auto& [cx, cy] : {std::pair{nearX, nearY}, std::pair{farX, nearY}, std::pair{nearX, farY},
                                         std::pair{farX, farY}}) {
                const aRect corner = saved.Intersection(area(cx, cy, reachX, reachY));
                if (corner.w == 0 || corner.h == 0) continue;
                clipped->setClipRegion(corner);
                DrawPart(piece, fillType, inner, colour, true, true);
            }
            clipped->setClipRegion(saved);
        } else {
            DrawPart(piece, fillType, inner, colour, true, true);
        }
    }

    const int topW = w - tl.w - tr.w;
    if (topW > 0 && drawn(TOP)) DrawPart(top, edgeTypes[1], area(x + tl.w, y, topW, top.h), colour, true, false);
    const int bottomW = w - bl.w - br.w;
    if (bottomW > 0 && drawn(BOTTOM))
        DrawPart(bottom, edgeTypes[3], area(x + bl.w, y + h - bottom.h, bottomW, bottom.h), colour, true, false);
    const int leftH = h - tl.h - bl.h;
    if (leftH > 0 && drawn(LEFT)) DrawPart(left, edgeTypes[0], area(x, y + tl.h, left.w, leftH), colour, false, true);
    const int rightH = h - tr.h - br.h;
    if (rightH > 0 && drawn(RIGHT))
        DrawPart(right, edgeTypes[2], area(x + w - right.w, y + tr.h, right.w, rightH), colour, false, true);

    // The corners at their natural size, over the edges.
    const auto corner = [&](Piece which, int cx, int cy) {
        const aRect& piece = pieces[which];
        if (piece.w != 0 && piece.h != 0 && drawn(which))
            image->drawRect(static_cast<short>(cx), static_cast<short>(cy), piece, colour, nullptr, 0, nullptr);
    };
    corner(TOP_LEFT, x, y);
    corner(TOP_RIGHT, x + w - tr.w, y);
    corner(BOTTOM_LEFT, x, y + h - bl.h);
    corner(BOTTOM_RIGHT, x + w - br.w, y + h - br.h);
}

}  // namespace GUI
