/*
 * Tests the text object read from objects.ini: how its widget is placed inside the horizontal and
 * vertical borders, how its font and line spacing scale with zoom, how format words map to codes
 * and to widget properties, hit testing, cloning, and saving and loading. Each test reads objects
 * through the PlainSceneTest fixture's readObjects and fetches one through the text helper, which
 * also resets it. The assertions depend on that reset having placed the widget from the read keys.
 * Expected numbers are traced from the script values and from the 0.5555555 factor that both the
 * size rounding and the font scale use.
 */
#include "game/scene/CSpyObjText.h"

#include <gtest/gtest.h>

#include <string>

#include "game/save/SaveBytes.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyObjManager.h"
#include "game/scene/SceneFixture.h"
#include "vorn/gui/Widget.h"

namespace {

using game_test::readerOver;
using game_test::written;

class TextObjectTest : public scene_test::PlainSceneTest {
protected:
    // Looks the object up by name and resets it, so its widget is built from the read keys before
    // any check. It returns null when the name is absent or the object is not a text, and every
    // caller asserts on that before use.
    CSpyObjText* text(const std::string& name) {
        auto* found = dynamic_cast<CSpyObjText*>(objects.GetObject(name));
        if (found != nullptr) found->Reset();
        return found;
    }

    // Holds the objects each test reads; gtest builds a fresh fixture for each TEST_F, so every
    // test starts with an empty manager.
    CSpyObjManager objects;
};

TEST_F(TextObjectTest, TheWidgetStandsInsideTheBordersAndScalesItsFont) {
    readObjects(objects,
                "[note]\nClass = text\nX = 30\nY = 40\nWidth = 200\nHeight = 60\nHorzBorders = 10\n"
                "VertBorders = 4\nFontSize = 18\nLineSpacing = 3\nImage = none\nFont = Serif\n");
    CSpyObjText* note = text("note");
    ASSERT_NE(note, nullptr);
    GUI::Widget* widget = note->GetWidget();
    ASSERT_NE(widget, nullptr);
    // trunc(200 - 2 x 10 + 0.5555555) and trunc(60 - 2 x 4 + 0.5555555).
    EXPECT_EQ(widget->GetWidth(), 180);
    EXPECT_EQ(widget->GetHeight(), 52);
    // The widget's corner is the object's corner moved in by the borders: 30 + 10 = 40 and 40 + 4
    // = 44. The object itself keeps the full 200 x 60.
    EXPECT_EQ(widget->GetX(), 40);
    EXPECT_EQ(widget->GetY(), 44);
    EXPECT_EQ(note->GetWidth(), 200);
    EXPECT_EQ(note->GetHeight(), 60);
    // At zoom (1, 1) the font is drawn at 0.5555555 x 2 times its size.
    EXPECT_FLOAT_EQ(widget->GetFontSize(true), 18 * (0.5555555f * 2));
    EXPECT_FLOAT_EQ(std::stof(widget->GetProperty("LineSpacing")), 3 * (0.5555555f * 2));
    // Widget properties are read back as text, so the flag is compared with the string "0".
    EXPECT_EQ(widget->GetProperty("ForceIntXY"), "0");

    // Twice the size about the centre (130, 70): the rectangle grows by
    // 200 x 60 and moves half of that up and left, the borders double.
    note->SetZoom(D3DXVECTOR2(2, 2), true);
    // The new corner is the old one less half the growth: 30 - 200 / 2 = -70 and 40 - 60 / 2 = 10.
    EXPECT_EQ(note->GetCoord().x, -70.0f);
    EXPECT_EQ(note->GetCoord().y, 10.0f);
    EXPECT_EQ(note->GetWidth(), 400);
    EXPECT_EQ(note->GetHeight(), 120);
    // The borders are doubled with the zoom: 360 = 400 - 2 x 20 and 104 = 120 - 2 x 8.
    EXPECT_EQ(widget->GetWidth(), 360);
    EXPECT_EQ(widget->GetHeight(), 104);
    // The widget's corner is the new corner moved in by the doubled borders: -70 + 20 = -50 and 10
    // + 8 = 18.
    EXPECT_EQ(widget->GetX(), -50);
    EXPECT_EQ(widget->GetY(), 18);
    // The font factor doubles along with the zoom: 0.5555555 x 2 x 2.
    EXPECT_FLOAT_EQ(widget->GetFontSize(true), 18 * (0.5555555f * 4));

    // Without keepCentre the borders still re-place the widget.
    note->SetZoom(D3DXVECTOR2(1, 1), false);
    // The corner stays at -70, and the widget is moved in by the zoom-1 borders: -70 + 10 = -60
    // and 10 + 4 = 14.
    EXPECT_EQ(note->GetCoord().x, -70.0f);
    EXPECT_EQ(widget->GetX(), -60);
    EXPECT_EQ(widget->GetY(), 14);
}

TEST_F(TextObjectTest, FormatWordsAreMatchedExactly) {
    const struct {
        const char* horz;
        const char* vert;
        int horzCode, vertCode;
        const char* horzWord;
        const char* vertWord;
    } cases[] = {
        {"left", "top", 1, 3, "left", "top"},
        {"center", "center", 0, 0, "center", "center"},
        {"right", "bottom", 2, 4, "right", "bottom"},
        {"width", "width", 5, 3, "width", "top"},
        // Case counts: these are the defaults.
        {"Center", "Bottom", 1, 3, "left", "top"},
        {"", "middle", 1, 3, "left", "top"},
    };
    // Each case checks both the static word-to-code mapping and what the widget receives after a
    // read and reset, so a word that falls back shows the default word rather than the word
    // written.
    for (const auto& c : cases) {
        EXPECT_EQ(CSpyObjText::HorzFormatCode(c.horz), c.horzCode) << c.horz;
        EXPECT_EQ(CSpyObjText::VertFormatCode(c.vert), c.vertCode) << c.vert;
        // A fresh manager for each case, so that it reads only that case's own [t] section.
        CSpyObjManager manager;
        readObjects(manager, std::string("[t]\nClass = text\nX = 0\nY = 0\nWidth = 10\nHeight = 10\nHorzFormat = ") +
                                 c.horz + "\nVertFormat = " + c.vert + "\n");
        CSpyObject* object = manager.GetObject("t");
        ASSERT_NE(object, nullptr);
        object->Reset();
        GUI::Widget* widget = static_cast<CSpyObjText*>(object)->GetWidget();
        ASSERT_NE(widget, nullptr);
        // The widget is told the format by its script words.
        EXPECT_EQ(widget->GetProperty("HorzFormatting"), c.horzWord) << c.horz;
        EXPECT_EQ(widget->GetProperty("VertFormatting"), c.vertWord) << c.vert;
    }
}

TEST_F(TextObjectTest, HitInsideTheWidgetUnlessAlphaClickIs255) {
    readObjects(objects,
                "[label]\nClass = text\nX = 0\nY = 0\nWidth = 40\nHeight = 20\nHorzBorders = 5\nVertBorders = 2\n"
                "[deaf]\nClass = text\nX = 0\nY = 0\nWidth = 40\nHeight = 20\nAlphaClick = 255\n");
    CSpyObjText* label = text("label");
    CSpyObjText* deaf = text("deaf");
    ASSERT_TRUE(label && deaf);
    const struct {
        int x, y;
        bool hit;
    } cases[] = {
        // The widget: 30 x 16 from (5, 2).
        {5, 2, true}, {34, 17, true}, {4, 2, false}, {5, 1, false}, {35, 2, false}, {5, 18, false},
    };
    // The hits are half-open: x from 5 to 34 (5 + 30 - 1) and y from 2 to 17 (2 + 16 - 1) hit, and
    // one step past any edge misses.
    for (const auto& c : cases) EXPECT_EQ(label->IsMouseOver(c.x, c.y), c.hit) << c.x << ", " << c.y;
    // AlphaClick 255 makes the object ignore the mouse, even at a point inside its rectangle.
    EXPECT_FALSE(deaf->IsMouseOver(10, 10));
}

TEST_F(TextObjectTest, AClonedTextHasAWidgetOfItsOwn) {
    readObjects(objects,
                "[sign]\nClass = text\nX = 10\nY = 10\nWidth = 100\nHeight = 30\nHorzBorders = 4\nFontSize = 9\n"
                "TextColor = FF112233\n");
    CSpyObjText* sign = text("sign");
    ASSERT_NE(sign, nullptr);
    sign->SetText(L"OPEN");
    const D3DXVECTOR2 at(50, 60);
    // Clones "sign" as "sign2" with the new position (50, 60).
    auto* copy = dynamic_cast<CSpyObjText*>(objects.CloneObject("sign", "sign2", &at, nullptr));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->GetWidget(), nullptr);
    // The clone must own a separate widget; if the two shared one, a change to one would show on
    // the other.
    EXPECT_NE(copy->GetWidget(), sign->GetWidget());
    EXPECT_EQ(copy->GetText(), L"OPEN");
    // Until it is reset the copy stands where the source stands.
    EXPECT_EQ(copy->GetWidget()->GetX(), 14);
    EXPECT_EQ(copy->GetWidget()->GetWidth(), 92);

    copy->Reset();
    // After Reset the widget stands at 50 + 4 = 54. The y stays 60 because no VertBorders key is
    // given, and the font size carries over from the source.
    EXPECT_EQ(copy->GetWidget()->GetX(), 54);
    EXPECT_EQ(copy->GetWidget()->GetY(), 60);
    EXPECT_FLOAT_EQ(copy->GetWidget()->GetFontSize(true), 9 * (0.5555555f * 2));
    copy->SetText(L"CLOSED");
    // Each object holds its own text, so setting the copy's text leaves the source's unchanged.
    EXPECT_EQ(sign->GetText(), L"OPEN");
    EXPECT_EQ(copy->GetText(), L"CLOSED");
}

TEST_F(TextObjectTest, ATextSetInPlaySurvivesASave) {
    readObjects(objects, "[note]\nClass = text\nX = 20\nY = 20\nWidth = 100\nHeight = 40\nHorzBorders = 10\n");
    CSpyObjText* note = text("note");
    ASSERT_NE(note, nullptr);
    note->SetText(L"The key is under the mat");
    // Zoom 2 on x about the centre x 70: the width becomes 200 and x becomes 70 - 100 = -30.
    note->SetZoom(D3DXVECTOR2(2, 1), true);
    note->SetTextColor(0xFF00FF00);
    SaveWriter out;
    note->SaveSelf(nullptr, out);
    const std::string record = written(out);
    // The base record, the text (4 bytes a character and a 0), two floats
    // and the colour.
    EXPECT_EQ(record.size(), CSpyObject::kBaseRecordSize + (24 + 1) * 4 + 12);

    // Reset clears the text and the zoomed place, so the load below has to bring them back.
    note->Reset();
    ASSERT_EQ(note->GetText(), L"");
    SaveReader in = readerOver(record);
    note->LoadSelf(nullptr, in);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(note->GetText(), L"The key is under the mat");
    EXPECT_EQ(note->GetZoom().x, 2.0f);
    EXPECT_EQ(note->GetCoord().x, -30.0f);
    EXPECT_EQ(note->GetWidth(), 200);
    // Loading places the widget again with the doubled borders: -30 + 20 = -10 and 200 - 2 x 20 =
    // 160.
    EXPECT_EQ(note->GetWidget()->GetX(), -10);
    EXPECT_EQ(note->GetWidget()->GetWidth(), 160);

    // A cut record leaves the object as it was.
    note->Reset();
    // Dropping two bytes cuts into the colour at the end of the record, so only the last field
    // fails to read.
    const std::string cut = record.substr(0, record.size() - 2);
    SaveReader shorter = readerOver(cut);
    note->LoadSelf(nullptr, shorter);
    EXPECT_TRUE(shorter.failed());
    // Text and position stay at their Reset values, although the earlier fields could be read.
    EXPECT_EQ(note->GetText(), L"");
    EXPECT_EQ(note->GetCoord().x, 20.0f);
}

}  // namespace
