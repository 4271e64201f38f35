#include "device/MYSYSTEMFONT.h"

#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/MacUtils.h"
#include "platform/MacWindow.h"
#include "support/TestSupport.h"

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 128;

// A pixel counts as ink when any channel stands clearly above black.
constexpr int kInk = 64;

struct Box {
    int left = kWidth, top = kHeight, right = -1, bottom = -1;  // inclusive
    bool empty() const { return right < left; }
};

// The back buffer read into rows from the top, as the text sees the screen.
class Frame {
public:
    Frame() : m_rgba(static_cast<size_t>(kWidth) * kHeight * 4) {
        glFinish();
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        std::vector<unsigned char> upsideDown(m_rgba.size());
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
        for (int y = 0; y < kHeight; ++y)
            std::memcpy(&m_rgba[static_cast<size_t>(y) * kWidth * 4],
                        &upsideDown[static_cast<size_t>(kHeight - 1 - y) * kWidth * 4], kWidth * 4);
    }

    int channel(int x, int y, int c) const { return m_rgba[(static_cast<size_t>(y) * kWidth + x) * 4 + c]; }
    bool ink(int x, int y) const {
        return channel(x, y, 0) > kInk || channel(x, y, 1) > kInk || channel(x, y, 2) > kInk;
    }

    Box inkBox() const {
        Box box;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (ink(x, y)) {
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.top = std::min(box.top, y);
                    box.bottom = std::max(box.bottom, y);
                }
        return box;
    }

    // The runs of rows holding ink, each as the box of its ink.
    std::vector<Box> inkLines() const {
        std::vector<Box> lines;
        bool inLine = false;
        for (int y = 0; y < kHeight; ++y) {
            bool rowInk = false;
            for (int x = 0; x < kWidth; ++x)
                if (ink(x, y)) {
                    rowInk = true;
                    if (!inLine) {
                        lines.push_back(Box{});
                        lines.back().top = y;
                        inLine = true;
                    }
                    Box& box = lines.back();
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.bottom = y;
                }
            if (!rowInk) inLine = false;
        }
        return lines;
    }

private:
    std::vector<unsigned char> m_rgba;
};

void useVideoDriver() {
    // Xvfb when there is a display, else SDL's window-less GL.
    setenv("SDL_VIDEODRIVER", std::getenv("DISPLAY") != nullptr ? "x11" : "offscreen", 0);
}

bool startPlatform() { return MacInitPlatform(); }

// The logical screen as the graph server sets it up: y grows downwards.
void setLogicalScreen(int width, int height) {
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

class MYSYSTEMFONTTest : public ::testing::Test {
protected:
    void SetUp() override {
        useVideoDriver();
        ASSERT_TRUE(startPlatform()) << SDL_GetError();
        ASSERT_EQ(MacCreateWindow(0, 0, kWidth, kHeight, "font", nullptr, nullptr, &window), 1) << SDL_GetError();
        MacMakeCurrent(window);
        setLogicalScreen(kWidth, kHeight);
        glDisable(GL_BLEND);
        clear();
        font = std::make_unique<MYSYSTEMFONT>();
        ASSERT_NE(font->listBase, 0u);
    }

    void TearDown() override {
        font.reset();
        MacDisposeWindow(window);
        MacShutdownPlatform();
    }

    static void clear() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // Draws on a cleared screen and reads the result back.
    Frame draw(const char* text, long count, tagRECT rect, long colour = static_cast<long>(0xFFFFFFFF)) {
        clear();
        font->DrawTextA(text, count, &rect, 0, colour);
        return Frame();
    }

    WindowRef window = nullptr;
    std::unique_ptr<MYSYSTEMFONT> font;
};

TEST_F(MYSYSTEMFONTTest, InkStaysInsideItsRectangleWithItsTopNearTheRectangleTop) {
    const tagRECT rect{20, 30, 236, 60};
    const Frame frame = draw("Hello, World! gjpqy", -1, rect);
    const Box ink = frame.inkBox();
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.left, rect.left);
    EXPECT_LE(ink.left, rect.left + 1);
    EXPECT_GE(ink.top, rect.top);
    EXPECT_LE(ink.top, rect.top + 2);
    EXPECT_LT(ink.right, rect.right);
    // Descenders reach below the baseline but stay within one line's height.
    EXPECT_GT(ink.bottom, rect.top + font->ascent);
    EXPECT_LT(ink.bottom, rect.top + font->ascent + font->descent);
    // One line only, 19 characters of equal advance.
    EXPECT_EQ(frame.inkLines().size(), 1u);
    EXPECT_NEAR(ink.right - ink.left, 18 * font->widths['H'] + 4, 1);
    for (int y = ink.top; y <= ink.bottom; ++y)
        for (int x = ink.left; x <= ink.right; ++x)
            if (frame.ink(x, y)) {
                ASSERT_GT(frame.channel(x, y, 0), 200) << x << "," << y;
                ASSERT_GT(frame.channel(x, y, 1), 200) << x << "," << y;
                ASSERT_GT(frame.channel(x, y, 2), 200) << x << "," << y;
            }
}

TEST_F(MYSYSTEMFONTTest, GlyphsStandUprightAtThePen) {
    // "F": a full bar at the top, a single stem pixel at the bottom left. A
    // picture turned upside down or mirrored puts the bar or the stem
    // elsewhere.
    const tagRECT rect{40, 50, 200, 70};
    const Frame frame = draw("F", -1, rect);
    const Box ink = frame.inkBox();
    ASSERT_FALSE(ink.empty());
    EXPECT_EQ(ink.left, rect.left);
    EXPECT_EQ(ink.top, rect.top + 1);
    EXPECT_EQ(ink.bottom, rect.top + font->ascent - 1);  // the row above the baseline
    for (int x = ink.left; x <= ink.right; ++x) EXPECT_TRUE(frame.ink(x, ink.top)) << x;
    EXPECT_TRUE(frame.ink(ink.left, ink.bottom));
    for (int x = ink.left + 1; x <= ink.right; ++x) EXPECT_FALSE(frame.ink(x, ink.bottom)) << x;
}

TEST_F(MYSYSTEMFONTTest, ColourIsReadWithRedInTheLowByte) {
    struct Case {
        unsigned long colour;
        int red, green, blue;
    };
    const Case cases[] = {
        {0xFF0000FF, 255, 0, 0},
        {0xFF00FF00, 0, 255, 0},
        {0xFFFF0000, 0, 0, 255},
        {0xFF40C0FF, 255, 192, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.colour);
        const Frame frame = draw("MMMM", -1, tagRECT{10, 10, 200, 40}, static_cast<long>(c.colour));
        const Box ink = frame.inkBox();
        ASSERT_FALSE(ink.empty());
        // The top-left corner of "M" is ink.
        EXPECT_NEAR(frame.channel(ink.left, ink.top, 0), c.red, 8);
        EXPECT_NEAR(frame.channel(ink.left, ink.top, 1), c.green, 8);
        EXPECT_NEAR(frame.channel(ink.left, ink.top, 2), c.blue, 8);
    }
}

TEST_F(MYSYSTEMFONTTest, AlphaOfTheColourBlendsWhenTheCallerBlends) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const Frame frame = draw("MMMM", -1, tagRECT{10, 10, 200, 40}, static_cast<long>(0x800000FF));
    const Box ink = frame.inkBox();
    ASSERT_FALSE(ink.empty());
    EXPECT_NEAR(frame.channel(ink.left, ink.top, 0), 128, 8);
    EXPECT_NEAR(frame.channel(ink.left, ink.top, 1), 0, 8);
    // Between the strokes the black background stays black.
    EXPECT_FALSE(frame.ink(ink.left + 1, ink.bottom));
}

TEST_F(MYSYSTEMFONTTest, CountLimitsTheCharactersDrawn) {
    const tagRECT rect{10, 10, 250, 40};
    const int advance = font->widths['A'];
    const Box whole = draw("ABCDEF", -1, rect).inkBox();
    const Box three = draw("ABCDEF", 3, rect).inkBox();
    ASSERT_FALSE(whole.empty());
    ASSERT_FALSE(three.empty());
    EXPECT_EQ(three.left, whole.left);
    EXPECT_NEAR(whole.right - whole.left, 5 * advance + 4, 1);
    EXPECT_NEAR(three.right - three.left, 2 * advance + 4, 1);
    EXPECT_TRUE(draw("ABCDEF", 0, rect).inkBox().empty());

    // A count beyond the text still stops at its terminating zero; the text
    // lives in a buffer of its exact size so that reading on would be caught.
    std::vector<char> exact{'A', 'B', 'C', '\0'};
    const Box counted = draw(exact.data(), 100, rect).inkBox();
    const Box terminated = draw(exact.data(), -1, rect).inkBox();
    EXPECT_EQ(counted.right, terminated.right);
    EXPECT_NEAR(terminated.right - terminated.left, 2 * advance + 4, 1);
}

TEST_F(MYSYSTEMFONTTest, CodesWithoutAGlyphDrawNothingAndDoNotMoveThePen) {
    EXPECT_EQ(font->widths[static_cast<unsigned char>('A')], 6);
    EXPECT_EQ(font->widths[1], 0);
    EXPECT_EQ(font->widths[127], 0);
    EXPECT_EQ(font->widths[0xC8], 0);
    const tagRECT rect{10, 10, 250, 40};
    const Box plain = draw("AB", -1, rect).inkBox();
    const Box withOthers = draw(
                               "A\x01\x7F\xC8\xFF"
                               "B",
                               -1, rect)
                               .inkBox();
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(withOthers.left, plain.left);
    EXPECT_EQ(withOthers.right, plain.right);
    EXPECT_EQ(withOthers.top, plain.top);
    EXPECT_EQ(withOthers.bottom, plain.bottom);
}

TEST_F(MYSYSTEMFONTTest, AWordThatWouldReachTheLimitStartsANewLine) {
    struct Case {
        const char* text;
        tagRECT rect;
        size_t lines;
        int secondLineLeft;  // ink column where the second line starts
    };
    // Glyphs advance 6 pixels; "A" and "B" have ink in their first column.
    const Case cases[] = {
        {"AAA BBB", {0, 10, 40, 120}, 2, 0},  // 24 + 18 passes 40
        {"AA BB", {0, 10, 40, 120}, 1, 0},    // 18 + 12 stays below 40
        {"AAA BB", {0, 10, 36, 120}, 2, 0},   // 24 + 12 reaches 36 exactly
        {"AAA BB", {0, 10, 37, 120}, 1, 0},
        {"AAA BBB", {8, 10, 40, 120}, 2, 8},  // back to rect.left
        // The limit is rect.right itself, weighed against the width of the
        // line: away from x = 0 the line runs further before it wraps.
        {"AAA BBB", {100, 10, 140, 120}, 1, 0},
        // A space straight after the breaking one is dropped, so the new
        // line starts with the word.
        {"AAAAAA  BB", {0, 10, 36, 120}, 2, 0},
        {"AAAAAA BB", {0, 10, 36, 120}, 2, 0},
        {"AAA BBB CCC DDD", {0, 10, 40, 120}, 4, 0},
    };
    const int lineStep = font->ascent + font->descent + 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" left " << c.rect.left << " right " << c.rect.right);
        const std::vector<Box> lines = draw(c.text, -1, c.rect).inkLines();
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines[0].left, c.rect.left);
        EXPECT_EQ(lines[0].top, c.rect.top + 1);
        for (size_t i = 1; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].top - lines[i - 1].top, lineStep) << "line " << i;
            EXPECT_EQ(lines[i].left, c.secondLineLeft) << "line " << i;
        }
    }
}

TEST_F(MYSYSTEMFONTTest, TextScalesWithTheLogicalScreen) {
    // A logical screen of half the window's size: every logical pixel is two.
    setLogicalScreen(kWidth / 2, kHeight / 2);
    const Box ink = draw("F", -1, tagRECT{10, 10, 100, 30}).inkBox();
    ASSERT_FALSE(ink.empty());
    EXPECT_NEAR(ink.left, 20, 1);
    EXPECT_NEAR(ink.top, 22, 1);
    EXPECT_NEAR(ink.right - ink.left + 1, 10, 1);
    EXPECT_NEAR(ink.bottom - ink.top + 1, 14, 1);
}

TEST_F(MYSYSTEMFONTTest, LeavesTheColourOpaqueWhiteAndTheCallersStateAsItWas) {
    // The caller's state as the device leaves it: a rectangle texture bound
    // and enabled (black, so that texturing the glyphs with it would hide
    // them), a 2D binding of its own, blending, a combiner, the projection
    // matrix selected, a moved model view and another texture unit active.
    GLuint textures[2];
    glGenTextures(2, textures);
    const unsigned char black[4 * 4 * 4] = {};
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, textures[0]);
    glTexImage2D(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, black);
    glEnable(GL_TEXTURE_RECTANGLE_ARB);
    glBindTexture(GL_TEXTURE_2D, textures[1]);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(3.0f, 0.0f, 0.0f);
    glMatrixMode(GL_PROJECTION);
    glColor4f(0.25f, 0.5f, 0.75f, 0.5f);
    glActiveTexture(GL_TEXTURE1);

    const Frame frame = draw("MMMM", -1, tagRECT{10, 10, 200, 40}, static_cast<long>(0xFF0000FF));
    const Box ink = frame.inkBox();
    ASSERT_FALSE(ink.empty());
    EXPECT_EQ(ink.left, 13);  // the caller's model view applies
    EXPECT_GT(frame.channel(ink.left, ink.top, 0), 200);
    EXPECT_FALSE(frame.ink(ink.left + 1, ink.bottom));  // glyphs, not boxes

    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 1.0f);
    EXPECT_FLOAT_EQ(colour[1], 1.0f);
    EXPECT_FLOAT_EQ(colour[2], 1.0f);
    EXPECT_FLOAT_EQ(colour[3], 1.0f);

    GLint value = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &value);
    EXPECT_EQ(value, GL_TEXTURE1);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_RECTANGLE_ARB, &value);
    EXPECT_EQ(static_cast<GLuint>(value), textures[0]);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
    EXPECT_EQ(static_cast<GLuint>(value), textures[1]);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_RECTANGLE_ARB));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    glGetIntegerv(GL_BLEND_DST, &value);
    EXPECT_EQ(value, GL_ONE);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
    EXPECT_EQ(value, GL_COMBINE);
    glGetIntegerv(GL_MATRIX_MODE, &value);
    EXPECT_EQ(value, GL_PROJECTION);
    GLfloat modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    EXPECT_FLOAT_EQ(modelview[12], 3.0f);
    EXPECT_FLOAT_EQ(modelview[13], 0.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    glDeleteTextures(2, textures);
}

TEST(MYSYSTEMFONTWithoutContext, BuildsNothingAndDrawsNothing) {
    useVideoDriver();
    ASSERT_TRUE(startPlatform()) << SDL_GetError();
    SDL_GL_MakeCurrent(nullptr, nullptr);
    vorn_test::LogCapture log;
    {
        MYSYSTEMFONT font;
        EXPECT_EQ(font.listBase, 0u);
        EXPECT_TRUE(log.contains("MYSYSTEMFONT. Cannot create the font"));
        tagRECT rect{0, 0, 100, 20};
        font.DrawTextA("fps: 60.0", -1, &rect, 0, static_cast<long>(0xFFFFFFFF));
        font.Begin();
        font.End();
    }
    MacShutdownPlatform();
}

}  // namespace
