#include "vorn/gui/Style.h"

#include <strings.h>

#include <algorithm>

#include "device/D3DXVECTOR2.h"
#include "vorn/gfx/aImage.h"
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
    if (innerW > 0 && innerH > 0)
        DrawPart(pieces[INTERIOR], fillType, area(x + left.w, y + top.h, innerW, innerH), colour, true, true);

    const int topW = w - tl.w - tr.w;
    if (topW > 0) DrawPart(top, edgeTypes[1], area(x + tl.w, y, topW, top.h), colour, true, false);
    const int bottomW = w - bl.w - br.w;
    if (bottomW > 0)
        DrawPart(bottom, edgeTypes[3], area(x + bl.w, y + h - bottom.h, bottomW, bottom.h), colour, true, false);
    const int leftH = h - tl.h - bl.h;
    if (leftH > 0) DrawPart(left, edgeTypes[0], area(x, y + tl.h, left.w, leftH), colour, false, true);
    const int rightH = h - tr.h - br.h;
    if (rightH > 0)
        DrawPart(right, edgeTypes[2], area(x + w - right.w, y + tr.h, right.w, rightH), colour, false, true);

    // The corners at their natural size, over the edges.
    const auto corner = [&](const aRect& piece, int cx, int cy) {
        if (piece.w != 0 && piece.h != 0)
            image->drawRect(static_cast<short>(cx), static_cast<short>(cy), piece, colour, nullptr, 0, nullptr);
    };
    corner(tl, x, y);
    corner(tr, x + w - tr.w, y);
    corner(bl, x, y + h - bl.h);
    corner(br, x + w - br.w, y + h - br.h);
}

}  // namespace GUI
