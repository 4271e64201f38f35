#pragma once

#include <cstdint>

#include "vorn/gui/Property.h"
#include "vorn/gui/PropertySet.h"
#include "vorn/kernel/aRect.h"

class aImage;

namespace GUI {

// A nine-part frame drawn from one image: four corners at their natural
// size, four edges and an interior each left out, stretched or tiled to fill
// any rectangle. GUI scripts declare styles by name ("style Name" sections);
// windows and buttons draw them for their normal, hover and disabled looks.
class Style : public PropertySet {
public:
    // Types of the interior and the edges.
    enum { TYPE_INVALID = 0, TYPE_NONE = 1, TYPE_STRETCH = 2, TYPE_TILE = 3 };
    // The nine pieces, in the order of their rectangles.
    enum Piece { TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT, LEFT, TOP, RIGHT, BOTTOM, INTERIOR, PIECE_COUNT };

    Style();
    ~Style() override = default;

    // Takes the image from the GUI server, then the edge and fill types and
    // the pieces (cut from AutoSlice, or each from its own rectangle).
    // Invalid type words are logged and keep the type as it was.
    void EndFillProperties() override;

    // Draws the frame into the screen rectangle, every piece modulated by
    // the colour (0xAARRGGBB); nothing without an image or at alpha 0.
    void Render(const aRect* rect, uint32_t colour);

    // The part of the screen rectangle that Render at full alpha paints
    // with opaque pixels only: the rectangle less a margin on every side,
    // where the pieces are opaque but for that margin along the frame's
    // outside (and, stretched, where their texels blend with their
    // neighbours'). False without one: no image, a piece left out, pieces
    // of unequal thickness along an edge, a rectangle not larger than the
    // corners, or a picture transparent further in.
    bool GetOpaqueRect(const aRect& rect, aRect& area) const;

    // The narrowest and lowest rectangle that the corners fit in.
    int GetMinWidth() const;
    int GetMinHeight() const;

    // "none" 1, "stretch" 2, "tile" 3 (any case); anything else 0.
    static int StringToFillType(const char* text);
    static int StringToEdgeType(const char* text) { return StringToFillType(text); }

    aImage* GetImage() const { return image; }
    const aRect& GetPiece(Piece piece) const { return pieces[piece]; }
    int GetFillType() const { return fillType; }
    // Left, top, right, bottom: 0 to 3.
    int GetEdgeType(int edge) const { return edgeTypes[edge]; }

private:
    // One edge or the interior over an area: stretched once, or tiled.
    void DrawPart(const aRect& piece, int type, const aRect& area, uint32_t colour, bool stretchX, bool stretchY);

    // The margin of GetOpaqueRect for the image and pieces as they are, -1
    // for none.
    int OpaqueMargin() const;
    // Finds, once for the image, the margin and the pieces that are unseen
    // from the picture's pixels.
    void Analyse() const;

    aImage* image = nullptr;
    mutable bool analysed = false;
    mutable const aImage* analysedImage = nullptr;
    mutable int margin = -1;
    // Pieces whose pixels, and those next to them, are all transparent:
    // drawn blended they change nothing.
    mutable bool unseen[PIECE_COUNT] = {};
    // Pieces that would be unseen but for the texels diagonally beside
    // their corners.
    mutable bool cornersOnly[PIECE_COUNT] = {};
    aRect pieces[PIECE_COUNT];
    int fillType = TYPE_NONE;
    int edgeTypes[4] = {TYPE_NONE, TYPE_NONE, TYPE_NONE, TYPE_NONE};

    Property propImage;
    Property propAutoSlice;
    Property propEdgeGlobal;
    Property propFillType;
    Property propPieces[PIECE_COUNT];
    Property propEdges[4];
};

}  // namespace GUI
