/*
 * Builds a 5 x 10 pixel bitmap font from the character sheet below into an OpenGL alpha texture
 * and 256 display lists, one per byte value, and draws text with them. The constructor turns each
 * sheet cell into texels and uploads the texture. It then compiles every list to draw a textured
 * quad for its glyph and translate the modelview matrix by its advance, so calling lists one after
 * another walks the pen along a line. DrawTextA sets up texturing and alpha testing, calls the
 * lists byte by byte and, at each space, decides whether the next word moves to a new line. The
 * lists and texture are names in the context current at construction; listBase stays 0 when they
 * could not be made, and DrawTextA then draws nothing.
 */
#include "device/MYSYSTEMFONT.h"

#include <GL/gl.h>

#include <climits>

#include "device/DeviceUtils.h"
#include "vorn/kernel/aLog.h"

namespace {

// Printable ASCII (32 to 126) drawn by hand in cells of 5 x 10 pixels: rows 0
// to 7 stand above the baseline, rows 8 and 9 hold the descenders. Sixteen
// characters to a band, one column of spacing between them in the text; '#'
// is ink.
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 10;
constexpr int kAscent = 8;
constexpr int kDescent = kGlyphHeight - kAscent;
// The advance is the glyph width plus the one-pixel gap, so text in this font takes 6 pixels a
// character: ten characters take 60.
constexpr int kAdvance = 6;
constexpr int kFirstCode = 32;
constexpr int kLastCode = 126;
constexpr int kPerBand = 16;

// Row band * kGlyphHeight + y holds row y of every glyph in that band, and the glyph in column n
// starts at character n * 6 of the string. The last band has only 15 cells, so its strings are
// shorter, which still covers '~' at column 14 (characters 84 to 88).
const char* const kSheet[] = {
    // space !     "     #     $     %     &     '     (     )     *     +     ,     -     .     /
    "..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... .....",
    "..... ..#.. .#.#. .#.#. ..#.. ##... .##.. ..#.. ...#. .#... ..... ..... ..... ..... ..... ....#",
    "..... ..#.. .#.#. .#.#. .#### ##..# #..#. ..#.. ..#.. ..#.. ..#.. ..#.. ..... ..... ..... ....#",
    "..... ..#.. .#.#. ##### #.#.. ...#. #.#.. .#... .#... ...#. #.#.# ..#.. ..... ..... ..... ...#.",
    "..... ..#.. ..... .#.#. .###. ..#.. .#... ..... .#... ...#. .###. ##### ..... ##### ..... ..#..",
    "..... ..#.. ..... ##### ..#.# .#... #.#.# ..... .#... ...#. #.#.# ..#.. ..... ..... ..... .#...",
    "..... ..... ..... .#.#. ####. #..## #..#. ..... ..#.. ..#.. ..#.. ..#.. .##.. ..... .##.. #....",
    "..... ..#.. ..... .#.#. ..#.. ...## .##.# ..... ...#. .#... ..... ..... .##.. ..... .##.. #....",
    "..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..#.. ..... ..... .....",
    "..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... .#... ..... ..... .....",
    // 0     1     2     3     4     5     6     7     8     9     :     ;     <     =     >     ?
    "..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... .....",
    ".###. ..#.. .###. ##### ...#. ##### ..##. ##### .###. .###. ..... ..... ...#. ..... .#... .###.",
    "#...# .##.. #...# ...#. ..##. #.... .#... ....# #...# #...# ..... ..... ..#.. ..... ..#.. #...#",
    "#..## ..#.. ....# ..#.. .#.#. ####. #.... ...#. #...# #...# .##.. .##.. .#... ##### ...#. ....#",
    "#.#.# ..#.. ...#. ...#. #..#. ....# ####. ..#.. .###. .#### .##.. .##.. #.... ..... ....# ...#.",
    "##..# ..#.. ..#.. ....# ##### ....# #...# .#... #...# ....# ..... ..... .#... ##### ...#. ..#..",
    "#...# ..#.. .#... #...# ...#. #...# #...# .#... #...# ...#. .##.. .##.. ..#.. ..... ..#.. .....",
    ".###. .###. ##### .###. ...#. .###. .###. .#... .###. .##.. .##.. .##.. ...#. ..... .#... ..#..",
    "..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..#.. ..... ..... ..... .....",
    "..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... .#... ..... ..... ..... .....",
    // @     A     B     C     D     E     F     G     H     I     J     K     L     M     N     O
    "..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... .....",
    ".###. .###. ####. .###. ###.. ##### ##### .###. #...# .###. ..### #...# #.... #...# #...# .###.",
    "#...# #...# #...# #...# #..#. #.... #.... #...# #...# ..#.. ...#. #..#. #.... ##.## #...# #...#",
    "....# #...# #...# #.... #...# #.... #.... #.... #...# ..#.. ...#. #.#.. #.... #.#.# ##..# #...#",
    ".##.# #...# ####. #.... #...# ####. ####. #.### ##### ..#.. ...#. ##... #.... #.#.# #.#.# #...#",
    "#.#.# ##### #...# #.... #...# #.... #.... #...# #...# ..#.. ...#. #.#.. #.... #...# #..## #...#",
    "#.#.# #...# #...# #...# #..#. #.... #.... #...# #...# ..#.. #..#. #..#. #.... #...# #...# #...#",
    ".###. #...# ####. .###. ###.. ##### #.... .#### #...# .###. .##.. #...# ##### #...# #...# .###.",
    "..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... .....",
    "..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... .....",
    // P     Q     R     S     T     U     V     W     X     Y     Z     [     \     ]     ^     _
    "..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... .....",
    "####. .###. ####. .#### ##### #...# #...# #...# #...# #...# ##### .###. #.... .###. ..#.. .....",
    "#...# #...# #...# #.... ..#.. #...# #...# #...# #...# #...# ....# .#... #.... ...#. .#.#. .....",
    "#...# #...# #...# #.... ..#.. #...# #...# #...# .#.#. .#.#. ...#. .#... .#... ...#. #...# .....",
    "####. #...# ####. .###. ..#.. #...# #...# #.#.# ..#.. ..#.. ..#.. .#... ..#.. ...#. ..... .....",
    "#.... #.#.# #.#.. ....# ..#.. #...# #...# #.#.# .#.#. ..#.. .#... .#... ...#. ...#. ..... .....",
    "#.... #..#. #..#. ....# ..#.. #...# .#.#. #.#.# #...# ..#.. #.... .#... ....# ...#. ..... .....",
    "#.... .##.# #...# ####. ..#.. .###. ..#.. .#.#. #...# ..#.. ##### .###. ....# .###. ..... .....",
    "..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... #####",
    "..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... .....",
    // `     a     b     c     d     e     f     g     h     i     j     k     l     m     n     o
    "..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... .....",
    ".#... ..... #.... ..... ....# ..... ..##. ..... #.... ..#.. ...#. #.... .##.. ..... ..... .....",
    "..#.. ..... #.... ..... ....# ..... .#..# ..... #.... ..... ..... #.... ..#.. ..... ..... .....",
    "..... .###. #.##. .###. .##.# .###. .#... .#### #.##. .##.. ..##. #..#. ..#.. ##.#. #.##. .###.",
    "..... ....# ##..# #.... #..## #...# ###.. #...# ##..# ..#.. ...#. #.#.. ..#.. #.#.# ##..# #...#",
    "..... .#### #...# #.... #...# ##### .#... #...# #...# ..#.. ...#. ##... ..#.. #.#.# #...# #...#",
    "..... #...# #...# #...# #...# #.... .#... #...# #...# ..#.. ...#. #.#.. ..#.. #.#.# #...# #...#",
    "..... .#### ####. .###. .#### .###. .#... .#### #...# .###. ...#. #..#. .###. #.#.# #...# .###.",
    "..... ..... ..... ..... ..... ..... ..... ....# ..... ..... #..#. ..... ..... ..... ..... .....",
    "..... ..... ..... ..... ..... ..... ..... .###. ..... ..... .##.. ..... ..... ..... ..... .....",
    // p     q     r     s     t     u     v     w     x     y     z     {     |     }     ~
    "..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... .....",
    "..... ..... ..... ..... .#... ..... ..... ..... ..... ..... ..... ...## ..#.. ##... .....",
    "..... ..... ..... ..... .#... ..... ..... ..... ..... ..... ..... ..#.. ..#.. ..#.. .....",
    "####. .#### #.##. .#### ###.. #...# #...# #...# #...# #...# ##### ..#.. ..#.. ..#.. .#...",
    "#...# #...# ##..# #.... .#... #...# #...# #...# .#.#. #...# ...#. .#... ..#.. ...#. #.#.#",
    "#...# #...# #.... .###. .#... #...# #...# #.#.# ..#.. #...# ..#.. ..#.. ..#.. ..#.. ...#.",
    "#...# #...# #.... ....# .#..# #..## .#.#. #.#.# .#.#. #...# .#... ..#.. ..#.. ..#.. .....",
    "####. .#### #.... ####. ..##. .##.# ..#.. .#.#. #...# .#### ##### ...## ..#.. ##... .....",
    "#.... ....# ..... ..... ..... ..... ..... ..... ..... ....# ..... ..... ..... ..... .....",
    "#.... ....# ..... ..... ..... ..... ..... ..... ..... .###. ..... ..... ..... ..... .....",
};

// 60 rows make 6 bands, and 6 x 16 = 96 cells cover the 95 printable codes; the last band's
// strings hold only the 15 it needs.
constexpr int kBands = static_cast<int>(sizeof(kSheet) / sizeof(kSheet[0])) / kGlyphHeight;
static_assert(kBands * kPerBand >= kLastCode - kFirstCode + 1, "every printable character has a cell");

// Expects a code from 32 to 126, x below 5 and y below 10, which the constructor's loops keep. For
// 'A' (65): index 33, band 2, column 1, so the ink is read from sheet row 20 + y, character 6 + x.
bool inkAt(int code, int x, int y) {
    const int index = code - kFirstCode;
    const int band = index / kPerBand;
    const int column = index % kPerBand;
    return kSheet[band * kGlyphHeight + y][column * (kGlyphWidth + 1) + x] == '#';
}

// The glyph texture: the sheet's cells again, each glyph at (1, 1) in a cell
// of 8 x 12 texels with clear texels around it. Texels are picked, not
// filtered, so a glyph's pixels are either ink or untouched, as with a bitmap,
// at any scale of the logical screen.
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 12;
// 16 cells of 8 texels fill the 128 texel width exactly; 6 bands of 12 rows use 72 of the 128
// rows, and the rest stay clear.
constexpr int kTextureSize = 128;
static_assert(kPerBand * kCellWidth <= kTextureSize && kBands * kCellHeight <= kTextureSize,
              "the glyph texture holds every cell");

}  // namespace

// Fills ascent, descent and widths before making any GL object, so the metrics are set even when
// the lists cannot be made.
MYSYSTEMFONT::MYSYSTEMFONT() {
    ascent = kAscent;
    descent = kDescent;
    for (int c = kFirstCode; c <= kLastCode; ++c) widths[c] = kAdvance;
    // Control codes and codes above 126 draw nothing and do not move the pen.

    unsigned char texels[kTextureSize * kTextureSize] = {};
    // Copies each glyph into its texture cell at offset (1, 1). For 'A' the cell is column 1 of
    // band 2, so its top-left ink position is texel (9, 25). The clear border means a sample
    // landing just outside a glyph's 5 x 10 texels finds clear texels, not a neighbour's ink.
    for (int c = kFirstCode; c <= kLastCode; ++c) {
        const int index = c - kFirstCode;
        const int left = (index % kPerBand) * kCellWidth + 1;
        const int top = (index / kPerBand) * kCellHeight + 1;
        for (int y = 0; y < kGlyphHeight; ++y)
            for (int x = 0; x < kGlyphWidth; ++x)
                if (inkAt(c, x, y)) texels[(top + y) * kTextureSize + left + x] = 255;
    }

    // glGenLists returns 0 when it cannot reserve 256 consecutive names, and name keeps its 0 if
    // glGenTextures stores nothing. On either failure whatever was made is deleted and the font
    // keeps listBase 0.
    const GLuint base = glGenLists(256);
    GLuint name = 0;
    glGenTextures(1, &name);
    if (base == 0 || name == 0) {
        a_log("MYSYSTEMFONT. Cannot create the font (no OpenGL context?)");
        if (base != 0) glDeleteLists(base, 256);
        if (name != 0) glDeleteTextures(1, &name);
        return;
    }
    listBase = base;
    texture = name;

    // Leave the caller's texture binding and pixel-unpack settings as they were.
    glPushAttrib(GL_TEXTURE_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // The texels are rows of 128 one-byte values packed from the start of the array, hence
    // alignment 1 and no row length, skips or byte swapping.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Clamping keeps samples near u or v of 0 or 1 from wrapping to the opposite edge of the
    // sheet.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // GL_ALPHA8 keeps only alpha: 255 for ink, 0 elsewhere. The visible colour comes from the
    // current colour through GL_MODULATE when drawing.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, kTextureSize, kTextureSize, 0, GL_ALPHA, GL_UNSIGNED_BYTE, texels);
    glPopClientAttrib();
    glPopAttrib();

    // Each list draws its glyph with the pen on the baseline (y grows
    // downwards) and then moves the pen on, as a bitmap's advance would.
    const float scale = 1.0f / kTextureSize;
    // One list exists per byte value, so listBase plus any unsigned char names a list. Codes
    // outside 32 to 126 get an empty list, because their width is 0 and no quad is drawn.
    for (int c = 0; c < 256; ++c) {
        glNewList(listBase + c, GL_COMPILE);
        if (c >= kFirstCode && c <= kLastCode && c != ' ') {
            const int index = c - kFirstCode;
            // These are the texture coordinates of the glyph's 5 x 10 texels inside its cell. For
            // 'A': u0 = 9/128, v0 = 25/128, u1 = 14/128, v1 = 35/128.
            const float u0 = static_cast<float>((index % kPerBand) * kCellWidth + 1) * scale;
            const float v0 = static_cast<float>((index / kPerBand) * kCellHeight + 1) * scale;
            const float u1 = u0 + kGlyphWidth * scale;
            const float v1 = v0 + kGlyphHeight * scale;
            // The quad spans from one ascent above the baseline (-8) to 2 below it, so descender
            // rows 8 and 9 fall under the pen line.
            const float top = -static_cast<float>(ascent);
            const float bottom = top + kGlyphHeight;
            glBegin(GL_QUADS);
            glTexCoord2f(u0, v0);
            glVertex2f(0.0f, top);
            glTexCoord2f(u1, v0);
            glVertex2f(kGlyphWidth, top);
            glTexCoord2f(u1, v1);
            glVertex2f(kGlyphWidth, bottom);
            glTexCoord2f(u0, v1);
            glVertex2f(0.0f, bottom);
            glEnd();
        }
        // The translation is compiled into the list, so each call moves the modelview matrix and
        // the next list draws one advance further right. A space has no quad but still advances 6.
        if (widths[c] != 0) glTranslatef(widths[c], 0.0f, 0.0f);
        glEndList();
    }
}

// Deletes only what the constructor made. The names refer to the context that was current at
// construction.
MYSYSTEMFONT::~MYSYSTEMFONT() {
    if (listBase != 0) glDeleteLists(listBase, 256);
    if (texture != 0) {
        const GLuint name = texture;
        glDeleteTextures(1, &name);
    }
}

// Nothing to prepare or undo: DrawTextA sets up and restores its own state on each call.
void MYSYSTEMFONT::Begin() {}

void MYSYSTEMFONT::End() {}

// A negative count other than -1 makes end negative, so nothing is drawn. Reading bytes as
// unsigned lets codes above 127 index widths and lists 128 to 255 rather than going negative.
void MYSYSTEMFONT::DrawTextA(const char* text, long count, tagRECT* rect, long format, long colour) {
    if (listBase == 0 || text == nullptr || rect == nullptr) return;
    const auto* chars = reinterpret_cast<const unsigned char*>(text);
    // With an explicit count the terminating zero still ends the text.
    const long end = count == -1 ? LONG_MAX : count;

    // Everything changed below is put back by the pop, except the colour,
    // which ends opaque white.
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_TRANSFORM_BIT);
    // The attribute push does not save the matrix itself. The modelview matrix is therefore read
    // here and loaded back at each line start and at the end.
    glMatrixMode(GL_MODELVIEW);
    GLfloat modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);

    // A rectangle texture left enabled would win over the glyph texture.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
    glDisable(GL_TEXTURE_RECTANGLE_ARB);
    glDisable(GL_TEXTURE_CUBE_MAP);
    glDisable(GL_TEXTURE_3D);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    // GL_MODULATE multiplies the current colour by the texel's alpha: ink takes the colour's alpha
    // and clear texels get alpha 0.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_FOG);
    // Only the glyphs' ink reaches the screen; blending stays the caller's.
    glEnable(GL_ALPHA_TEST);
    // Fragments whose alpha is 0 are discarded. These are the clear texels, and also all ink when
    // the colour's alpha is 0.
    glAlphaFunc(GL_GREATER, 0.0f);
    SetWin32Color(static_cast<unsigned long>(colour));

    long lineWidth = 0;
    // The pen starts on the baseline, one ascent (8) below rect->top, since each glyph's quad
    // rises 8 above the pen.
    long penY = rect->top + ascent;
    glTranslatef(static_cast<float>(rect->left), static_cast<float>(penY), 0.0f);
    for (long i = 0; i < end && chars[i] != 0; ++i) {
        const unsigned char c = chars[i];
        glCallList(listBase + c);
        lineWidth += widths[c];
        // Wrapping is decided only after a space: the width so far, space included, plus the next
        // word's width is compared with rect->right.
        if (c != ' ') continue;
        long withWord = lineWidth;
        for (long j = i + 1; j < end && chars[j] != 0 && chars[j] != ' '; ++j) withWord += widths[chars[j]];
        if (withWord >= rect->right) {
            lineWidth = 0;
            penY += ascent + descent + 2;
            glLoadMatrixf(modelview);
            glTranslatef(static_cast<float>(rect->left), static_cast<float>(penY), 0.0f);
            // One further space right after the break is skipped, so the new line does not start
            // indented; any more spaces are drawn.
            if (i + 1 < end && chars[i + 1] == ' ') ++i;
        }
    }

    // The order is matrix, then pop, then colour. The pop restores the colour saved with
    // GL_CURRENT_BIT, and the last call overrides it with opaque white.
    glLoadMatrixf(modelview);
    glPopAttrib();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}
